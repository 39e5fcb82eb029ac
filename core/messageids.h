#pragma once
// The ids of the message table's texts (core/language.h) that the code loads, by what they
// say. A text gets its name here when code first uses it; the table itself stays ordered by id.
namespace msg {

// View and page names, as the settings store them and the tool menu shows them.
inline constexpr int ViewPreview = 65301;          // "Vorschau"
inline constexpr int ViewQuickStat = 65302;        // "Kurzübersicht"
inline constexpr int Unit = 65333;                 // "Einheit"
inline constexpr int StartPageUnit = 65346;        // "Einheit"
inline constexpr int StartPageSplits = 65347;      // "Zwischenzeiten"
inline constexpr int StartPageExplorer = 65348;    // "Explorer"
inline constexpr int StartPageDiaryWeek = 65349;   // "Tagebuch (Woche)"
inline constexpr int StartPageDiaryMonth = 65350;  // "Tagebuch (Monat)"
inline constexpr int ToolBio = 65351;              // "Bio"
inline constexpr int ToolEquipment = 65352;        // "Equipment"
inline constexpr int ToolQuickStat = 65353;        // "Kurzübersicht"
inline constexpr int ToolCalendar = 65354;         // "Kalender"
inline constexpr int ToolHide = 65355;             // "Tools ausblenden"
inline constexpr int WeekCaption = 65356;          // "W O C H E "
inline constexpr int Sportart = 65425;             // "Sportart"
inline constexpr int Form = 65426;                 // "Form"
inline constexpr int Belastungsstufe = 65427;      // "Belastungsstufe"
inline constexpr int Belastungsart = 65428;        // "Belastungsart"

// Navigator and explorer.
inline constexpr int ArchiveNode = 65402;           // "Archiv"
inline constexpr int UnitMustBeSavedFirst = 65403;  // "Die Einheit muß vorher gespeichert werden."
inline constexpr int NoBlockSelected = 65404;       // "Kein Block ausgewählt."
inline constexpr int DateTitle = 65405;             // "Datum"
inline constexpr int WeekRow = 65406;               // "Woche"
inline constexpr int PlaceTitle = 65429;            // "Ort"
inline constexpr int EquipmentNode = 65430;         // "Equipment"
inline constexpr int DistanceTitle = 65432;         // "Distanz"
inline constexpr int NoEntrySelected = 65460;       // "Kein Eintrag ausgewählt."
inline constexpr int AllNode = 65498;               // "Alle"

// Statistics.
inline constexpr int ViewOutsideViewFolder = 65331;  // "Die *.co5 Datei sollte im Orvalo Stammverzeichnis ..."
inline constexpr int NoUnitValueAboveZero = 65330;   // "Der ausgewählte Wert besitzt für keine Einheit ..."
inline constexpr int OnlyWithoutGrouping = 65332;    // "Diese Auswahl kann nur bei der Gruppierungsart ..."
inline constexpr int ChartHours = 65334;             // "Stunden"
inline constexpr int UnderlayYes = 65335;            // "Ja"
inline constexpr int UnderlayNo = 65336;             // "Nein"
inline constexpr int Underlaid = 65337;              // "Unterlegt"
inline constexpr int BasisPrefix = 65496;            // "(Basis: "
inline constexpr int BasisTime = 65497;              // "(Basis: Zeit)"

// Training units and blocks.
inline constexpr int UnitAfterBlockDate = 65376;  // "Das Datum einer Trainingseinheit ist neuer ... gegebenenfalls."
inline constexpr int DeleteEmptyBlock = 65377;    // "Der der gelöschten Einheit zugeordnete Block ist leer, ..."
inline constexpr int SetFormToTraining = 65378;   // "Soll die Form von %s auf Training gesetzt werden?"
inline constexpr int BlockDateCheck = 65379;      // "Das Datum einer Trainingseinheit ist neuer ... noch einmal."
inline constexpr int BlockNameOn = 65382;         // " am "
inline constexpr int ConfirmDeleteUnit = 65464;   // "Wollen Sie die aktuelle Einheit wirklich löschen?"
inline constexpr int AskSaveUnit = 65466;       // "Die Einheit wurde noch nicht gespeichert. Wollen Sie nun speichern?"
inline constexpr int InputCaption = 65467;      // "Eingabe"
inline constexpr int DistanceInMetres = 65468;  // "Distanz in Metern:"
inline constexpr int MissingCalculationValues =
    65469;  // "Nicht alle zur Berechnung benötigten Felder haben einen Wert."

// Block manager.
inline constexpr int SaveBlockBeforeAdding =
    65472;  // "Vor dem Hinzufügen von Einheiten muß der Block gespeichert werden. ..."
inline constexpr int UnitNewerThanBlock = 65473;  // "Das Datum einer Trainingseinheit ist neuer ... gegebenenfalls."
inline constexpr int SportsHeading = 65499;       // "Sportarten"
inline constexpr int FormsHeading = 65500;        // "Formen"
inline constexpr int ConfirmDeleteBlock = 65501;  // "Wollen Sie diesen Block wirklich löschen?"
inline constexpr int BlockHasUnits = 65502;  // "Dieser Block kann nicht gelöscht werden, da ihm noch Einheiten ..."
inline constexpr int ConfirmDeleteEmptyBlocks = 65503;  // "Wollen Sie wirklich alle leeren Trainingsblöcke löschen?"

// Training plans.
inline constexpr int NoPlan = 65344;              // "Es ist kein Trainingsplan ausgewählt oder vorhanden."
inline constexpr int For = 65345;                 // "für"
inline constexpr int ConfirmDeletePlan = 65371;   // "Wollen Sie diesen Trainingsplan wirklich löschen?"
inline constexpr int InsertExistingUnit = 65372;  // "Eine vorhandene Einheit einfügen."
inline constexpr int InsertNewUnit = 65373;       // "Eine neue Einheit erstellen und einfügen."
inline constexpr int InsertPlanUnit = 65374;      // "Planeinheit einfügen"
inline constexpr int PlanUnitEntryError = 65375;  // "Bei der Eingabe ist ein Fehler aufgetreten. ..."

// Lookup tables and managers.
inline constexpr int LookupStillUsed = 65380;   // "In der Datenbank befinden sich noch Einträge mit dieser %s. ..."
inline constexpr int LookupOnlyRename = 65381;  // "Diese %s kann nicht gelöscht werden. Sie kann nur umbenannt werden."
inline constexpr int ConfirmDeleteRecord = 65453;  // "Wollen Sie den Datensatz wirklich löschen?"

// Equipment.
inline constexpr int EquipmentUnitMustFirst = 65366;  // "Die Einheit muß zunächst"
inline constexpr int EquipmentBeSaved = 65367;        // "gespeichert werden"
inline constexpr int EquipmentUsedAt = 65451;         // "Genutzt bei "
inline constexpr int EquipmentUnits = 65452;          // "Einheiten"
inline constexpr int EquipmentSaveUnitFirst = 65461;  // "Equipment kann erst nach dem Speichern der Einheit ..."

// Files.
inline constexpr int NoTemplateFile = 65400;        // " ist keine gültige Musterdatei."
inline constexpr int FileNotInterpretable = 65389;  // "Die angegebene Datei konnte nicht richtig interpretiert werden."

// Calculators.
inline constexpr int InvalidTargetTime = 65365;    // "Sie müssen eine gültige Zielzeit eingeben."
inline constexpr int PaceExtensiveRun = 65368;     // "Extensiver Dauerlauf (GA1)"
inline constexpr int PaceIntensiveRun = 65369;     // "Intensiver Dauerlauf (GA2)"
inline constexpr int PaceTempoRun = 65370;         // "Tempodauerlauf (TDL/ASW)"
inline constexpr int TimesOrRealNumbers = 65360;   // "Die Eingaben müssen Zeiten bzw reelle Zahlen sein."
inline constexpr int MaxPulseWholeNumber = 65391;  // "Es muß der Maximalpuls als ganze Zahl eingegeben werden"
inline constexpr int MarchMeter = 65393;           // "Meter"
inline constexpr int MarchSplitTime = 65394;       // "Splitzeit"
inline constexpr int MarchInputMissing = 65395;  // "Es muß sowohl die Streckenlänge als auch die Länge einer Runde ..."
inline constexpr int MarchTable = 65396;         // "Marschtabelle"
inline constexpr int MarchRunningTime = 65397;  // "Zw.Zeit"
inline constexpr int AskChangeSplits = 65398;   // "Bestehende Zwischenzeiten werden geändert. Fortfahren?"
inline constexpr int AgeMissing = 65399;  // "Es muß das Alter in Jahren in das Feld Lebensalter eintragen werden."
inline constexpr int NoRecordSelected = 65401;  // "Kein Datensatz ausgewählt."
inline constexpr int SaveUnitFirst = 65403;     // "Die Einheit muß vorher gespeichert werden."
inline constexpr int MarchTime = 65433;         // "Zeit"
inline constexpr int WeightAndHeightMissing =
    65474;                                // "Es müssen das Gewicht in kg und die Größe in cm eintragen werden."
inline constexpr int LegendShow = 65475;  // "Legende ->"
inline constexpr int LegendHide = 65476;  // "<- Legende"

// Opening, checking and compacting the database.
inline constexpr int AskBackupFirst = 65384;       // "Wollen Sie vorher eine Sicherung Ihrer Datenbank vornehmen?"
inline constexpr int DatabaseUpdateError = 65385;  // "Beim Update der Datenbank ist ein Fehler aufgetreten: "
inline constexpr int RepairSports =
    65383;  // "Orvalo muß eine Korrektur ... (Fehlerhafte Einträge in Tabelle Sportart.)"
inline constexpr int RepairHeightDifferences = 65386;  // "... (Nicht gesetzte Höhendifferenz in Tabelle Daten.)"
inline constexpr int RepairDistances = 65387;          // "... (Nicht gesetzte Meter in Tabelle Daten.)"
inline constexpr int RepairDurations = 65388;          // "Orvalo muß eine Korrektur an Ihrer Datenbank vornehmen. ..."
inline constexpr int DatabaseOpenError = 65407;        // "Fehler beim Öffnen der Datenbank. "
inline constexpr int QuickLoadFolderMissing = 65492;   // "Das eingestellte QuickLoad-Verzeichnis existiert nicht."
inline constexpr int CloseAllUsersFirst =
    65493;                                    // "Diese Operation kann nur ausgeführt werden, wenn alle Benutzer ..."
inline constexpr int CompactionDone = 65494;  // "Kompression abgeschlossen."
inline constexpr int AnalysisStartFailed = 65495;  // "Beim Start der Analyse ist ein Fehler aufgetreten. ..."

// Split times, split statistics and the split information.
inline constexpr int ColZwischenzeit = 65470;         // "Zwischenzeit"
inline constexpr int ColSplit = 65471;                // "Split"
inline constexpr int ColMinKm = 65440;                // "Ø min/km"
inline constexpr int ColKmh = 65441;                  // "Ø km/h"
inline constexpr int ColPuls = 65442;                 // "Puls"
inline constexpr int ColMinPuls = 65443;              // "Min. Puls"
inline constexpr int ColMaxPuls = 65444;              // "Max. Puls"
inline constexpr int ColHoehe = 65435;                // "Höhe"
inline constexpr int ColTrittfrequenz = 65445;        // "Tr.Frequ."
inline constexpr int ColNotiz = 65446;                // "Notiz/Streckenpunkt"
inline constexpr int ColHDiff = 65447;                // "H.Diff."
inline constexpr int ColSteigung = 65448;             // "Steigung"
inline constexpr int ColImportKmh = 65408;            // "km/h"
inline constexpr int ColTemperatur = 65449;           // "Temp."
inline constexpr int ColSplitDist = 65450;            // "Split Dist."
inline constexpr int ConfirmDeleteSplit = 65465;      // "Zwischenzeit wirklich löschen?"
inline constexpr int ConfirmDeleteAllSplits = 65462;  // "Wirklich alle Zwischenzeiten löschen?"
inline constexpr int NoSplits = 65463;                // "Es sind keine Zwischenzeiten vorhanden."
// Legends and captions of the heart-rate graph.
inline constexpr int GraphCadence = 65436;      // "T.Frequ."
inline constexpr int GraphGradient = 65437;     // "Steigung (%)"
inline constexpr int GraphTemperature = 65438;  // "Temperatur"
inline constexpr int GraphAvgKmh = 65439;       // "Ø km/h"
inline constexpr int CompareEnd = 65409;        // "Vergleich beenden"
inline constexpr int CompareLoad = 65410;       // "Vergleichseinheit laden"
// The rows of the split information dialog.
inline constexpr int InfoPulse = 65434;            // "Puls" (section)
inline constexpr int InfoMaxPulse = 65338;         // "Maximalpuls"
inline constexpr int InfoMinPulse = 65339;         // "Minimalpuls"
inline constexpr int InfoAvgPulse = 65340;         // "Durchschnittspuls (berechnet)"
inline constexpr int InfoDistance = 65341;         // "Strecke" (section)
inline constexpr int InfoDistanceUp = 65342;       // "Strecke bergauf"
inline constexpr int InfoDistanceDown = 65343;     // "Strecke bergab"
inline constexpr int InfoDistanceFlat = 65312;     // "Strecke flach"
inline constexpr int InfoMaxHeight = 65313;        // "Max. Höhe"
inline constexpr int InfoMinHeight = 65314;        // "Min. Höhe"
inline constexpr int InfoAvgHeight = 65315;        // "Durchschn. Höhe"
inline constexpr int InfoClimb = 65316;            // "Höhenmeter bergauf"
inline constexpr int InfoDescent = 65317;          // "Höhenmeter bergab"
inline constexpr int InfoMaxGradient = 65318;      // "Maximale Steigung (%)"
inline constexpr int InfoMaxDownGradient = 65319;  // "Maximales Gefälle (%)"
inline constexpr int InfoAvgGradient = 65320;      // "Durchschn. Steigung (%)"
inline constexpr int InfoAvgDownGradient = 65321;  // "Durchschn. Gefälle (%)"
inline constexpr int InfoPerformance = 65322;      // "Leistung" (section)
inline constexpr int InfoMaxPace = 65323;          // "Maximale min/km"
inline constexpr int InfoMinPace = 65324;          // "Minimale min/km"
inline constexpr int InfoAvgPace = 65325;          // "Durschn. min/km"
inline constexpr int InfoMaxImportKmh = 65326;     // "Maximale km/h"
inline constexpr int InfoMinImportKmh = 65327;     // "Minimale km/h"
inline constexpr int InfoMaxKmh = 65296;           // "Maximale Økm/h"
inline constexpr int InfoMinKmh = 65297;           // "Minimale Økm/h"
inline constexpr int InfoAvgKmh = 65298;           // "Durchschn. Økm/h"
inline constexpr int InfoMaxCadence = 65299;       // "Maximale Trittfrequenz"
inline constexpr int InfoAvgCadence = 65300;       // "Durchschn. Trittfrequenz"
// Weekly and monthly statistics: the headings of a period's first and last day.
inline constexpr int PeriodFrom = 65328;  // "Vom: "
inline constexpr int PeriodTo = 65329;    // "Bis zum: "
// Data exchange: imports and the conversion of the previous version's data.
inline constexpr int FileNotUnderstood = 65389;   // "Die angegebene Datei konnte nicht richtig interpretiert werden."
inline constexpr int ConverterMissing = 65390;    // "Für den direkten Import benötigen Sie das Tool SL2HRM. ..."
inline constexpr int Count = 65411;               // "Anzahl"
inline constexpr int Mode = 65412;                // "Modus"
inline constexpr int ImportFailed = 65455;        // "Beim Import ist ein Fehler aufgetreten: "
inline constexpr int ImportSucceeded = 65424;     // "Import erfolgreich abgeschlossen."
inline constexpr int RouteImportFailed = 65361;   // "Ein Fehler beim Import ist aufgetreten."
inline constexpr int ConfirmDeleteRoute = 65362;  // "Strecke wirklich löschen?"
inline constexpr int ConfirmDeleteRoutePoint = 65363;  // "Streckenpunkt wirklich löschen?"
inline constexpr int LargePictureFile = 65364;       // "Die Datei ist sehr groß. ... Wollen Sie wirklich fortfahren?"
inline constexpr int NoOldVersionFile = 65477;       // "Dies ist keine Orvalo 4 Datei."
inline constexpr int DataConverted = 65478;          // "Daten konvertiert"
inline constexpr int ConvertingUnits = 65479;        // "Einheiten importieren ..."
inline constexpr int ConvertingSplits = 65480;       // "Zwischenzeiten importieren ..."
inline constexpr int ConvertingBestTimes = 65481;    // "Bestzeiten importieren ... "
inline constexpr int OldVersionImport = 65482;       // "Orvalo 4 Import"
inline constexpr int ConvertingRoutes = 65483;       // "Strecken importieren ... "
inline constexpr int ConvertingRoutePoints = 65484;  // "Streckenpunkte importieren ..."
inline constexpr int ConvertingEquipment = 65485;    // "Equipment importieren ... "
inline constexpr int ConvertingLinks = 65486;        // "Equipmentzuordnungen wiederherstellen ... "
inline constexpr int Error = 65487;                  // "Fehler"
// Period statistics print.
inline constexpr int PeriodPrintTitle = 65357;  // "Zeitraumstatistik vom %s bis zum %s"
inline constexpr int HeightDifference = 65358;  // "Höhendifferenz"
inline constexpr int WeekMonth = 65359;         // "Woche/Monat"
inline constexpr int Meter = 65393;             // "Meter"
// The appointment planner's week totals and the diary comment of its week view.
inline constexpr int PlannerUnits = 65452;     // "Einheiten"
inline constexpr int PlannerTime = 65433;      // "Zeit"
inline constexpr int DiaryCommentFor = 65431;  // "Kommentar zum "
// Monthly statistics: the print title's parts and the month heading.
inline constexpr int MonthStatTitle = 65421;   // "Monatsstatistik von "
inline constexpr int MonthStatMonths = 65422;  // " Monate"
inline constexpr int Month = 65392;            // "Monat"

// Values no unit can hold, and what a calculator cannot compute.
inline constexpr int DayOrLonger = 65504;       // "\"%s\" dauert 24 Stunden oder länger; eine Einheit muss ..."
inline constexpr int TimeTooLong = 65505;       // "Die Zeit %s ist länger als 99:59:59, ..."
inline constexpr int NoDivisionByZero = 65506;  // "Eine Zeit lässt sich nicht durch 0 teilen."
inline constexpr int MarchTooManyRows = 65507;  // "Mit Runden von %s m hätte die Tabelle %s Zeilen; ..."
inline constexpr int MarchNoPace = 65508;  // "Aus einer Zeit von 00:00:00 oder einer Geschwindigkeit von 0 km/h ..."
inline constexpr int TempoflexTargetTooShort = 65509;   // "Für die Zielzeit %s lassen sich keine Teilzeiten ..."
inline constexpr int PerformanceIndexNegative = 65510;  // "Ein Leistungsindex lässt sich nicht aus einer negativen ..."
inline constexpr int PerformanceIndexNeedsPulses = 65511;  // "Ein Leistungsindex lässt sich nur berechnen, wenn ..."

}  // namespace msg
