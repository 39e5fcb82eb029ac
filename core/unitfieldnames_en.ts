<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>UnitField</name>
    <message><source>Datum</source><translation>Date</translation></message>
    <message><source>Tag</source><translation>Day</translation></message>
    <message><source>Ort</source><translation>Location</translation></message>
    <message><source>Form</source><translation>Form</translation></message>
    <message><source>Startzeit</source><translation>Start time</translation></message>
    <message><source>Gefühl</source><translation>Feeling</translation></message>
    <message><source>Zeit</source><translation>Time</translation></message>
    <message><source>Distanz</source><translation>Distance</translation></message>
    <message><source>Wetter</source><translation>Weather</translation></message>
    <message><source>Wind</source><translation>Wind</translation></message>
    <message><source>Höhendifferenz</source><translation>Height diff.</translation></message>
    <message><source>Bemerkungen</source><translation>Comments</translation></message>
    <message><source>Temperatur</source><translation>Temperature</translation></message>
    <message><source>Ø Puls</source><translation>Ø HR</translation></message>
    <message><source>Belastungsart</source><translation>Load type</translation></message>
    <message><source>Beschreibung</source><translation>Description</translation></message>
    <message><source>Sportart</source><translation>Sport</translation></message>
    <message><source>GLI</source><translation>PI</translation></message>
    <message><source>Gewicht</source><translation>Weight</translation></message>
    <message><source>Belastungsstufe</source><translation>Load level</translation></message>
    <message><source>Maximalpuls</source><translation>Max. HR</translation></message>
    <message><source>Ruhepuls</source><translation>Resting HR</translation></message>
    <message><source>Erholungspuls</source><translation>Recovery HR</translation></message>
    <message><source>Körperfett</source><translation>Body fat</translation></message>
    <message><source>Kalorien</source><translation>Calories</translation></message>
    <message><source>Platz</source><translation>Rank</translation></message>
    <message><source>AK-Platz</source><translation>AG rank</translation></message>
    <message><source>Tempo</source><translation>Pace</translation></message>
    <message><source>km/h</source><translation>km/h</translation></message>
    <message><source>Trainingsblock</source><translation>Training block</translation></message>
</context>
</TS>
