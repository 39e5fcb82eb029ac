/*
 * Keeps named report builders, matched by name regardless of case, and runs the selected one. A
 * report is chosen by SelectReport or ExecuteReport; Execute then builds it and hands it to a
 * report system, either the one in engine_ or, when that is null, one created on first use and
 * kept for later runs.
 */
#include "platform/report/reportproject.h"

#include <QCoreApplication>

#include "platform/report/report.h"
#include "platform/report/reportsystem.h"

TReportProject::TReportProject() = default;

TReportProject::~TReportProject() = default;

// A name already present in any case gets the new builder but keeps its first spelling and place,
// so "Liste" then "LISTE" leaves one entry named "Liste".
void TReportProject::AddReport(const QString& name, Builder builder)
{
    for (Entry& e : reports_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.builder = std::move(builder);
            return;
        }
    reports_.push_back({name, std::move(builder)});
}

QStringList TReportProject::ReportNames() const
{
    QStringList l;
    for (const Entry& e : reports_)
        l << e.name;
    return l;
}

// Clears the active flag and the selection, so a following Execute throws until a report is
// selected again.
void TReportProject::Close()
{
    active_ = false;
    selected_.clear();
}

const TReportProject::Entry* TReportProject::find(const QString& name) const
{
    for (const Entry& e : reports_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool TReportProject::SelectReport(const QString& name, bool)
{
    const Entry* e = find(name);
    if (!e)
        return false;
    // Stores the stored spelling, not the caller's.
    selected_ = e->name;
    return true;
}

bool TReportProject::Execute()
{
    const Entry* e = selected_.isEmpty() ? nullptr : find(selected_);
    // An empty selection raises the German error before anything is built.
    if (!e)
        throw Exception(QCoreApplication::translate("TReportProject", "Es ist kein Bericht ausgewählt."));
    active_ = true;
    TReportSystem* system = engine_;
    if (!system) {
        if (!ownEngine_)
            ownEngine_ = std::make_unique<TReportSystem>();
        system = ownEngine_.get();
    }
    std::unique_ptr<TReport> report = e->builder();
    // A builder that yields no report makes the run return false without reaching the report
    // system.
    if (!report)
        return false;
    return system->Execute(*report);
}

// Unknown names raise an error instead of returning false, unlike SelectReport.
bool TReportProject::ExecuteReport(const QString& name)
{
    if (!SelectReport(name, false))
        throw Exception(
            QCoreApplication::translate("TReportProject", "Der Bericht \"%1\" ist nicht vorhanden.").arg(name));
    return Execute();
}
