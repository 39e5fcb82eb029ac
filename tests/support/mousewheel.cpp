#include "tests/support/mousewheel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// The toolkit lets its own test library mark an event as coming from the window system through
// this class (the test programs do not link that library), and hand it to the application's
// notify as the window system's delivery does: sendEvent would clear the mark, and a wheel
// without it reaches its receiver alone.
class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent* e) { e->setSpontaneous(); }
};

void ShowInPage(QScrollArea* page, QWidget* control)
{
    const QPoint middle = control->mapTo(page->widget(), control->rect().center());
    page->ensureVisible(middle.x(), middle.y(), page->viewport()->width() / 2, page->viewport()->height() / 2);
    QApplication::processEvents();
}

QWidget* WidgetUnderPointer(QWidget* over, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = over->rect().center();
    QWidget* window = over->window();
    QWidget* under = window->childAt(over->mapTo(window, at));
    return under ? under : window;
}

bool TurnWheel(QWidget* over, int notches, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = over->rect().center();
    QWidget* under = WidgetUnderPointer(over, at);
    const QPointF local = under->mapFrom(over, QPointF(at));
    QWheelEvent wheel(local, QPointF(over->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
    return wheel.isAccepted();
}

std::string WheelOverControlProblem(QAbstractScrollArea* page, QWidget* elsewhere, QWidget* control,
                                    const std::function<QString()>& value)
{
    QScrollBar* bar = page->verticalScrollBar();
    auto show = [&] {
        if (auto* area = qobject_cast<QScrollArea*>(page))
            ShowInPage(area, control);
    };
    auto problem = [&](const QString& what) {
        return (control->objectName() + QStringLiteral(" (") + QString::fromLatin1(control->metaObject()->className()) +
                QStringLiteral("): ") + what)
            .toStdString();
    };
    // The focus first: a page may scroll to show where it goes.
    elsewhere->setFocus();
    if (!elsewhere->hasFocus())
        return problem(QStringLiteral("the focus does not go elsewhere"));
    show();
    const QString before = value();
    // Down, then up, over its middle and over its top left corner (where a combo box or a picker
    // has its edit); the other way where the page is at its end.
    const int turns[][3] = {{-1, -1, -1}, {1, 3, 3}, {-1, 3, 3}, {1, -1, -1}};
    for (const auto& turn : turns) {
        int notches = turn[0];
        if ((notches < 0 && bar->value() == bar->maximum()) || (notches > 0 && bar->value() == bar->minimum()))
            notches = -notches;
        const int scrolled = bar->value();
        const QPoint at(turn[1], turn[2]);
        QWidget* under = WidgetUnderPointer(control, at);
        if (under != control && !control->isAncestorOf(under))
            return problem(QStringLiteral("the pointer stands on %1").arg(under->objectName()));
        TurnWheel(control, notches, at);
        if (value() != before)
            return problem(QStringLiteral("the wheel without the focus changed \"%1\" to \"%2\"").arg(before, value()));
        // One notch scrolls as far as one over the page itself, short of its ends.
        const int notch = std::min(bar->singleStep() * QApplication::wheelScrollLines(), bar->pageStep());
        const int moved = std::abs(bar->value() - scrolled);
        if (moved == 0 || (moved != notch && bar->value() != bar->minimum() && bar->value() != bar->maximum()))
            return problem(QStringLiteral("the wheel without the focus scrolled the page by %1 where a notch is %2")
                               .arg(moved)
                               .arg(notch));
        show();
    }
    control->setFocus();
    if (!control->hasFocus() && !control->isAncestorOf(QApplication::focusWidget()))
        return problem(QStringLiteral("takes no focus"));
    show();
    const int still = bar->value();
    TurnWheel(control, -1);
    if (value() == before)
        TurnWheel(control, 1);  // at the end of its values
    if (value() == before)
        return problem(QStringLiteral("the wheel with the focus did not step \"%1\"").arg(before));
    if (bar->value() != still)
        return problem(QStringLiteral("the wheel with the focus scrolled the page"));
    return {};
}

ScrollingPage::ScrollingPage(std::initializer_list<QWidget*> controls)
    : field(new QLineEdit(&window)), area(new QScrollArea(&window))
{
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(area);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (QWidget* c : controls) {
        column->addSpacing(300);
        column->addWidget(c);
    }
    column->addSpacing(300);
    area->setWidget(page);
    window.resize(320, 400);
    window.show();
    QApplication::setActiveWindow(&window);
}
