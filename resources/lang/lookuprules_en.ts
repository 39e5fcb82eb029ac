<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>lookuprules</name>
    <message>
        <source>Die Bestzeit ist unvollständig: Sie hat weder Sportart noch Datum, Distanz oder Zeit.</source>
        <translation>The best time is incomplete: it has no sport, date, distance or time.</translation>
    </message>
</context>
</TS>
