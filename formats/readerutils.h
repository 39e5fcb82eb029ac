#pragma once
// What the readers of other programs' files share with the rest of the program, without a
// window: the German and US English number and date formats, the bias of a time zone and the
// distance between two geographic points.
#include "platform/rtl/sysutils.h"

class QDateTime;
class QTimeZone;

// Number and date formats: German (1031) and US English (1033, the formats files of other
// programs are read with).
TFormatSettings GetGermanFormatSettings();
TFormatSettings GetEnglishFormatSettings();

// Minutes to add to local time to get UTC in a time zone at a given moment (-60 for Central
// European winter time).
int TimeZoneBias(const QTimeZone& zone, const QDateTime& at);
// The same now, in the system's time zone (TZ, else the desktop's); 0 when no zone is known.
int GetTimeZoneBias();

// Great-circle distance in metres between two points given in degrees (111.12 km per degree of
// arc); 0 for equal points.
double GeoDistance(double lat1, double lon1, double lat2, double lon2);
