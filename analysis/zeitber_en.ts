<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>Tzeitenberechnung</name>
    <message>
        <source>HMT</source>
        <translation>Half mar.</translation>
    </message>
    <message>
        <source>Zeitenberechnung</source>
        <translation>Race-time prediction</translation>
    </message>
    <message>
        <source>Strecke:</source>
        <translation>Distance:</translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Für %1 kann keine Zeit berechnet werden: Sie wäre länger als 99:59:59.</source>
        <translation>No time can be calculated for %1: it would be longer than 99:59:59.</translation>
    </message>
    <message>
        <source>Berechnen</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
</context>
</TS>
