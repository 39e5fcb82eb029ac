#pragma once
// The name each field of a training unit goes by wherever the program shows it: the entry
// window and its every-field page, the template editor, the pulse and weight page, the period
// statistics' columns, its print and export, the unit's print. One name a field, written here
// once, so that no two windows call one field by two names in a language.
//
// The German windows keep the wording their layout gives a name (an abbreviation such as
// "Belast.stufe" or "Bel.Stufe" where room is short); in another language every window shows the
// field's one name of that language.
#include <QString>
#include <QStringList>

class QWidget;

// The field's name in the interface's language: with the German interface the window's own
// German wording when it passes one, else the field's German name; in another language the
// field's one name there. A field this table does not know keeps the window's wording (or its
// field name).
QString UnitFieldName(const QString& field, const QString& germanWording = QString());

// Names the labels of a window that show a unit's field: every label whose buddy is a
// data-aware control bound to a field of the table gets that field's name (its German text is
// the window's wording).
void NameUnitFieldLabels(QWidget* window);

// The unit's field that a column of the period statistics shows ("Spo_Name" the unit's sport,
// "distance" its distance); the column's own name for the others.
QString PeriodUnitField(const QString& column);

// The unit's fields the table names, in the units table's order (for tests).
QStringList UnitFieldsNamed();
