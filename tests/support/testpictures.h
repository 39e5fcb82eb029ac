#pragma once
// Pictures of windows and controls that tests take for a person to look at. They are written
// only when the environment variable ORV_TEST_PICTURES names a folder, and then into it, so that
// a run of the suite leaves nothing outside its temporary folders and two runs never meet.
#include <QImage>
#include <QPixmap>
#include <QString>

// The folder ORV_TEST_PICTURES names, or empty.
QString TestPictureFolder();

// Saves the picture as "<folder>/<name>.png" (`name` may hold subfolders, "grid-shots/dbgrid");
// does nothing while ORV_TEST_PICTURES is not set.
void SaveTestPicture(const QImage& picture, const QString& name);
void SaveTestPicture(const QPixmap& picture, const QString& name);
