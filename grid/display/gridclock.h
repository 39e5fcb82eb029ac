#pragma once
// The grid library's millisecond tick (the time a sort by a header click took): a steady clock
// that no change of the date or time moves, or a hook that tests install to step it.
#include <QtGlobal>

#include <functional>

qint64 GridTickCount();
// An empty hook puts the steady clock back.
void SetGridTickCountHook(std::function<qint64()> hook);
