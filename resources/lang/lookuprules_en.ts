<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>lookuprules</name>
    <message>
        <source>Die Bestzeit ist unvollständig: Sportart, Distanz und Zeit müssen eingegeben sein.</source>
        <translation>The best time is incomplete: the sport, distance and time must be entered.</translation>
    </message>
</context>
</TS>
