<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>datenrules</name>
    <message>
        <source>Form oder Sportart der Einheit fehlt in der Datenbank.</source>
        <translation>The unit&apos;s form or sport is missing from the database.</translation>
    </message>
    <message>
        <source>Der Trainingsblock ist nicht mehr in der Datenbank. Die Einheit wurde ihm nicht zugeordnet.</source>
        <translation>The training block is no longer in the database. The unit was not assigned to it.</translation>
    </message>
    <message>
        <source>Der Trainingsblock der neuen Einheit konnte nicht angelegt werden: %1</source>
        <translation>The training block of the new unit could not be created: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist keine Zahl: Das Feld &apos;%2&apos; nimmt nur Zahlen auf.</source>
        <translation>&apos;%1&apos; is not a number: the field &apos;%2&apos; holds numbers only.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist feiner als ein ganzer Meter: Die Distanz wird in ganzen Metern gespeichert.</source>
        <translation>&apos;%1&apos; is finer than a whole metre: the distance is stored in whole metres.</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>Eigener Text</source>
        <translation>Custom text</translation>
    </message>
    <message>
        <source>Eigene Zahl</source>
        <translation>Custom number</translation>
    </message>
</context>
</TS>
