/*
 * Supplies the translated choice lists for a unit's weather, wind and feeling fields. When the
 * unit's place names a route, it also takes that route over through the navigator's route command.
 */
#include "traininglog/unitfields.h"

#include <QCoreApplication>

#include "core/navigatorview.h"
#include "core/orvdbserver.h"
#include "core/views.h"

namespace unitfields {

namespace {

// Translates in the "UnitFields" context, so these lists share one set of translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("UnitFields", text);
}

}  // namespace

QStringList weatherChoices()
{
    return {tr("klar"), tr("wolkig"), tr("bedeckt"), tr("l. Niederschlag"), tr("st. Niederschl."), tr("Sporthalle")};
}

QStringList windChoices()
{
    return {tr("windstill"), tr("schwach"), tr("mäßig"), tr("stark"), tr("stürmisch")};
}

QStringList feelingChoices()
{
    return {tr("1 - sehr gut"), tr("2 - gut"), tr("3 - mittel"), tr("4 - schlecht"), tr("5 - s. schlecht")};
}

void takeOverNamedRoute(QObject* Sender)
{
    TDataSet& strecke = orvServer->strecke;
    // With the route table closed there is nothing to match against.
    if (!strecke.Active())
        return;
    const QString name = orvServer->daten.FieldByName(QStringLiteral("Ort"))->AsString();
    // An empty place or one with no route of that name changes nothing; otherwise Locate leaves
    // strecke on the matching route.
    if (name.isEmpty() || !strecke.Locate(QStringLiteral("NAME"), name))
        return;
    // Without a navigator view the route is only located.
    if (NavigatorView* navigator = View<NavigatorView>())
        navigator->SpeedButton3Click(Sender);
}

}  // namespace unitfields
