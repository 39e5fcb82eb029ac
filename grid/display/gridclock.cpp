/*
 * Gives a millisecond tick: the installed hook's value when one is set, otherwise the time on a
 * steady clock since the first unhooked call.
 */
#include "grid/display/gridclock.h"

#include <QElapsedTimer>

namespace {

std::function<qint64()>& tickHook()
{
    static std::function<qint64()> hook;
    return hook;
}

}  // namespace

qint64 GridTickCount()
{
    if (tickHook())
        return tickHook()();
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void SetGridTickCountHook(std::function<qint64()> hook)
{
    tickHook() = std::move(hook);
}
