/*
 * Runs a report from start to finish. Execute resets the destination to the default, drives the
 * optional setup hook through create, show, wait and free, and generates the pages. Output then
 * sends them to the printer, the preview or a file, according to reportDest_ as the setup left it.
 */
#include "platform/report/reportsystem.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportrenderer.h"

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("TReportSystem", text);
}

}  // namespace

TReportSystem::TReportSystem() : titleSetup_(Tr("Ausgabeoptionen")), titlePreview_(Tr("Vorschau")) {}

TReportSystem::~TReportSystem() = default;

bool TReportSystem::Execute(TReport& report)
{
    return Execute([&report] { return report.Prepare(); });
}

bool TReportSystem::Execute(const std::function<TPreparedReport()>& generate)
{
    // Reset on each run so that a cancel or destination from an earlier run does not carry over.
    setupCancelled_ = false;
    reportDest_ = defaultDest_;
    // Without ssAllowSetup or a hook, the pages go straight out and the result is true.
    if (!Allows(ssAllowSetup) || !OnOverrideSetup) {
        Output(generate());
        return true;
    }
    // The hook's dialog lives until the report has gone out, and is freed also after an error.
    QObject* dialog = nullptr;
    // The destructor sends omFree on every exit after omCreate, including a cancel or an exception
    // from generate or Output. It is built only after omCreate returns, so an omCreate that throws
    // gets no omFree.
    struct FreeDialog {
        TReportSystem* system;
        QObject*& dialog;
        ~FreeDialog()
        {
            if (!system->OnOverrideSetup)
                return;
            try {
                system->OnOverrideSetup(system, omFree, dialog);
            } catch (...) {
                // Freeing a dialog has nothing the user could act on.
            }
        }
    };
    OnOverrideSetup(this, omCreate, dialog);
    FreeDialog freeDialog{this, dialog};
    OnOverrideSetup(this, omShow, dialog);
    // The hook reports a cancel during omShow through SetSetupCancelled; no pages are generated,
    // and omFree still runs.
    if (setupCancelled_)
        return false;
    // The pages are made while the dialog still exists, between omShow and omWait.
    const TPreparedReport pages = generate();
    OnOverrideSetup(this, omWait, dialog);
    Output(pages);
    return true;
}

void TReportSystem::Output(const TPreparedReport& pages)
{
    switch (reportDest_) {
    case TReportDest::Printer: {
        if (titlePrinter_.isEmpty()) {
            PrintPreparedReport(pages, printer_);
        } else {
            // The print-job title replaces the report's title on a copy, leaving the caller's
            // pages untouched.
            TPreparedReport job = pages;
            job.title = titlePrinter_;
            PrintPreparedReport(job, printer_);
        }
        break;
    }
    case TReportDest::Preview: {
        TReportPreview preview(previewOwner_, pages, &printer_);
        // The caption becomes "Vorschau - Umsatz" for a report titled "Umsatz", or "Vorschau"
        // alone for an untitled one; an empty titlePreview_ leaves the preview's own caption.
        if (!titlePreview_.isEmpty())
            preview.SetCaption(pages.title.isEmpty() ? titlePreview_
                                                     : titlePreview_ + QLatin1String(" - ") + pages.title);
        preview.ShowModal();
        break;
    }
    case TReportDest::File: {
        const QString name = outputFileName_.trimmed();
        if (name.isEmpty())
            throw Exception(Tr("Für die Ausgabe in eine Datei ist kein Dateiname angegeben."));
        // An explicit renderer wins over matching by suffix, and its default extension is added to
        // a name that has none.
        TReportRenderer* renderer = renderObject_ ? renderObject_ : RendererForFile(name);
        if (!renderer)
            throw Exception(
                Tr("Für die Datei \"%1\" ist kein Ausgabeformat gewählt.").arg(QDir::toNativeSeparators(name)));
        renderer->Render(pages, FileNameWithExtension(name, renderer));
        break;
    }
    }
}
