/*
 * Keeps one process-wide list of the living ShownRows members, each with its window and view, and
 * tells the views in the order they registered when the database closes or a unit is deleted. A
 * member's constructor adds its entry and its destructor removes it, so the list only holds
 * members that still exist. Telling walks a copy of the list and skips any entry removed
 * meanwhile.
 */
#include "core/shownrowsview.h"

#include <algorithm>
#include <vector>

namespace {

struct Registered {
    const ShownRows* member;
    QObject* window;
    ShownRowsView* view;
};

std::vector<Registered>& registered()
{
    static std::vector<Registered> views;
    return views;
}

// A view may unregister another while it is told (a window closing a window): each one still
// registered is told once.
template <class Tell>
void tellEach(Tell tell)
{
    const std::vector<Registered> told = registered();
    for (const Registered& r : told) {
        const auto& now = registered();
        // The check is by member address, the key the destructor erases by, so a view whose window
        // closed during an earlier call is passed over.
        if (std::any_of(now.begin(), now.end(), [&r](const Registered& n) { return n.member == r.member; }))
            tell(*r.view);
    }
}

}  // namespace

ShownRows::ShownRows(QObject* window, ShownRowsView* view)
{
    registered().push_back({this, window, view});
}

ShownRows::~ShownRows()
{
    auto& views = registered();
    views.erase(std::remove_if(views.begin(), views.end(), [this](const Registered& r) { return r.member == this; }),
                views.end());
}

QList<QObject*> ShownRowsWindows()
{
    QList<QObject*> windows;
    for (const Registered& r : registered())
        windows << r.window;
    return windows;
}

void TellDatabaseClosed()
{
    tellEach([](ShownRowsView& view) { view.databaseClosed(); });
}

void TellUnitDeleted(const TDeletedUnit& unit)
{
    tellEach([&unit](ShownRowsView& view) { view.unitDeleted(unit); });
}
