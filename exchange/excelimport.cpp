/*
 * Takes the source file's path, opens it as a table source and checks that at least one of its
 * tables can be read. It then hides itself and runs the next step (Teximp2) modally, handing that
 * step the opened source. ShowImportWizard sets the target and the kind of source before the form
 * is shown, because Button1Click reads both.
 */
#include "exchange/excelimport.h"

#include "ui_excelimport.h"

#include <QStyle>

#include "core/mainwindowview.h"
#include "core/views.h"
#include "exchange/excelimport2.h"
#include "exchange/tableimport.h"
#include "platform/vcl/events.h"

Teximp* eximp = nullptr;

Teximp::Teximp(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::Teximp>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("eximp"));
    Edit1 = ui->Edit1;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    Button4 = ui->Button4;
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogOpenButton).pixmap(48, 48));
    for (auto [button, handler] : {std::pair{Button1, &Teximp::Button1Click},
                                   {Button2, &Teximp::Button2Click},
                                   {Button4, &Teximp::Button4Click}})
        connect(button, &QPushButton::clicked, this, [button, h = Handler(this, handler)] { h(button); });
}

Teximp::~Teximp() = default;

void Teximp::Button1Click(QObject*)
{
    // Trimmed, so a path of blanks counts as empty.
    const QString file = Edit1->text().trimmed();
    if (file.isEmpty()) {
        MessageDlg(tr("Bitte wählen Sie zuerst eine Datenquelle aus."), mtInformation, TMsgDlgButtons{mbOK});
        Edit1->setFocus();
        return;
    }
    OfficeResult<std::unique_ptr<TableSource>> source = OpenImportSource(file, excel);
    if (!source.Ok()) {
        MessageDlg(source.Error().Text(), mtError, TMsgDlgButtons{mbOK});
        Edit1->setFocus();
        return;
    }
    // Without a target there is nothing to import into; the step stays open without a message.
    if (!target)
        return;
    // A source none of whose tables can be read (a sheet too large for the import) ends here,
    // at the first step, with the reason: the next step would have nothing to show.
    const OfficeResult<QString> first = FirstReadableTable(*source.Value());
    if (!first.Ok()) {
        MessageDlg(first.Error().Text(), mtError, TMsgDlgButtons{mbOK});
        Edit1->setFocus();
        return;
    }
    {
        // The source is moved into the next step, which is destroyed at the end of this block,
        // before the modal result is set.
        Teximp2 next(this, excel, *target, file, std::move(source.Value()));
        hide();
        next.ShowModal();
    }
    // Set whatever result the next step ended with, so the first step closes as well.
    SetModalResult(mrOk);
}

void Teximp::Button2Click(QObject*)
{
    OpenDialog1.SetFileName(Edit1->text());
    if (OpenDialog1.Execute(this))
        Edit1->setText(OpenDialog1.FileName());
}

void Teximp::Button4Click(QObject*)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Importieren"), callHelp);
}

void ShowImportWizard(QWidget* Owner, TDataSet& target, bool excel)
{
    ModalForm<Teximp> form(eximp, Owner);
    // Set before ShowModal because Button1Click reads both values.
    form->target = &target;
    form->excel = excel;
    form->ShowModal();
}
