<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>pendingedits</name>
    <message>
        <source>Der Tagebucheintrag wurde noch nicht gespeichert. Wollen Sie nun speichern?</source>
        <translation>The diary entry has not been saved yet. Do you want to save now?</translation>
    </message>
    <message>
        <source>Die Zwischenzeit wurde noch nicht gespeichert. Wollen Sie nun speichern?</source>
        <translation>The split time has not been saved yet. Do you want to save now?</translation>
    </message>
    <message>
        <source>Die Änderungen wurden noch nicht gespeichert. Wollen Sie nun speichern?</source>
        <translation>The changes have not been saved yet. Do you want to save now?</translation>
    </message>
</context>
</TS>
