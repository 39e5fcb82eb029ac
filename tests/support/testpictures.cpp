/*
 * Saves test pictures as PNG files under the folder ORV_TEST_PICTURES names, creating any
 * subfolders the name holds; without the variable nothing is written.
 */
#include "tests/support/testpictures.h"

#include <QDir>
#include <QFileInfo>

QString TestPictureFolder()
{
    return qEnvironmentVariable("ORV_TEST_PICTURES");
}

void SaveTestPicture(const QImage& picture, const QString& name)
{
    const QString folder = TestPictureFolder();
    if (folder.isEmpty())
        return;
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(file).path());
    picture.save(file);
}

void SaveTestPicture(const QPixmap& picture, const QString& name)
{
    SaveTestPicture(picture.toImage(), name);
}
