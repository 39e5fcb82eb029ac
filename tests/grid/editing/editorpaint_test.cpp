// The editor controls drawn offscreen, classic and themed, enabled and disabled. Each sheet is
// also kept to be looked at (ORV_TEST_PICTURES).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

#include "grid/display/extxpvs.h"
#include "grid/editing/esgcombo.h"
#include "grid/editing/esgedit.h"
#include "grid/editing/esguni.h"
#include "grid/editing/esgspin.h"
#include "platform/vcl/visualstyle.h"
#include "tests/support/testpictures.h"

namespace {

// Fixture that loads the visual-style library and declares system support for each test, then puts
// both back. Tests here depend on the active style being switchable by `SetActiveVisualStyle`.
class EditorPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Recorded before anything changes, so TearDown can restore the state the test found
        // rather than a fixed default.
        wasLoaded_ = XPVSLoaded();
        wasSupported_ = SystemSupportsVisualStyles();
        LoadXPVS();
        SetSystemSupportsVisualStyles(true);
    }
    void TearDown() override
    {
        // The active style is cleared first. The library is unloaded only if it was not loaded
        // before the test, so a library loaded elsewhere stays loaded.
        SetActiveVisualStyle(std::nullopt);
        if (!wasLoaded_)
            UnloadXPVS();
        SetSystemSupportsVisualStyles(wasSupported_);
    }

    // The control as made by `make`, in the four looks: [themed][disabled].
    using Maker = std::function<QWidget*(QWidget* parent, bool themed)>;
    // Runs `make` four times, one fresh form per look, and grabs each control as an image indexed
    // [themed][disabled]. The theme is chosen before the control is built, so the maker sees the
    // active style from the start. The control is parented to the stack form and is destroyed with
    // it at the end of each inner pass.
    static std::array<std::array<QImage, 2>, 2> looks(const Maker& make)
    {
        std::array<std::array<QImage, 2>, 2> images;
        for (int themed = 0; themed < 2; ++themed) {
            if (themed)
                SetActiveVisualStyle(QStringLiteral("NormalColor"));
            else
                SetActiveVisualStyle(std::nullopt);
            for (int disabled = 0; disabled < 2; ++disabled) {
                QWidget form;
                // A fixed 140x40 form gives all four grabs the same size, which saveSheet relies
                // on. The layout stretches the control to the form's width.
                form.resize(140, 40);
                auto* layout = new QVBoxLayout(&form);
                QWidget* control = make(&form, themed != 0);
                layout->addWidget(control);
                // The enabled state is set before `show`, so the first paint already shows the
                // disabled look.
                control->setEnabled(!disabled);
                // Shown before grabbing so the layout has given the control its final geometry.
                form.show();
                images[themed][disabled] = control->grab().toImage();
            }
        }
        // Leaves no style active, so code after `looks` starts from the classic look.
        SetActiveVisualStyle(std::nullopt);
        return images;
    }

    // Lays the four images out in a 2x2 sheet: rows are themed, columns are disabled. Each cell is
    // the size of images[0][0] plus an 8 px border, drawn with a 4 px margin. For example, a
    // 140x24 grab gives 148x32 cells and a 296x64 sheet.
    static void saveSheet(const QString& name, const std::array<std::array<QImage, 2>, 2>& images)
    {
        const QSize cell = images[0][0].size() + QSize(8, 8);
        QImage sheet(cell.width() * 2, cell.height() * 2, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (int t = 0; t < 2; ++t)
            for (int d = 0; d < 2; ++d)
                p.drawImage(d * cell.width() + 4, t * cell.height() + 4, images[t][d]);
        p.end();
        SaveTestPicture(sheet, QStringLiteral("grid-shots/") + name);
    }

    // Compares three pairs, each against a neighbour in the [themed][disabled] table; classic
    // disabled is not compared with themed disabled.
    static void expectFourDifferentLooks(const std::array<std::array<QImage, 2>, 2>& images)
    {
        EXPECT_NE(images[0][0], images[1][0]) << "themed differs from classic";
        EXPECT_NE(images[0][0], images[0][1]) << "disabled differs from enabled";
        EXPECT_NE(images[1][0], images[1][1]) << "themed disabled differs from themed enabled";
    }

    bool wasLoaded_ = false;
    bool wasSupported_ = false;
};

}  // namespace

TEST_F(EditorPaintTest, SpinEditsInEveryLook)
{
    // Each spin direction gets its own sheet and its own check that theme and enabled state change
    // the picture.
    for (TSpinDirection direction : {spVertical, spHorizontal}) {
        const auto images = looks([direction](QWidget* parent, bool themed) {
            auto* spin = new TEsgSpinEdit(parent);
            spin->SetDirection(direction);
            spin->SetValue(42);
            // The theme is passed to the control explicitly; the flat case below shows the active
            // style alone does not restyle it.
            spin->SetIsWinXP(themed);
            return spin;
        });
        saveSheet(direction == spVertical ? QStringLiteral("esgspin-vertical") : QStringLiteral("esgspin-horizontal"),
                  images);
        expectFourDifferentLooks(images);
    }
    // The themed flag is ignored and IsWinXP is never set, so the themed and classic grabs must
    // come out equal.
    const auto flat = looks([](QWidget* parent, bool) {
        auto* spin = new TEsgSpinEdit(parent);
        spin->SetSpinFlat(true);
        spin->SetValue(42);
        return spin;
    });
    saveSheet(QStringLiteral("esgspin-flat"), flat);
    EXPECT_EQ(flat[0][0], flat[1][0]) << "without IsWinXP a declared theme changes nothing";
}

TEST_F(EditorPaintTest, CombosInEveryLook)
{
    for (bool etched : {false, true}) {
        const auto images = looks([etched](QWidget* parent, bool themed) {
            auto* combo = new TESGComboBox(parent);
            // The shown text is one of the items, so the editable combo displays a listed value.
            combo->SetItems({QStringLiteral("Laufen"), QStringLiteral("Rad")});
            combo->SetText(QStringLiteral("Laufen"));
            combo->SetEtched(etched);
            combo->SetIsWinXP(themed);
            return combo;
        });
        saveSheet(etched ? QStringLiteral("esgcombo-etched") : QStringLiteral("esgcombo"), images);
        expectFourDifferentLooks(images);
    }
    const auto list = looks([](QWidget* parent, bool themed) {
        auto* combo = new TESGComboBox(parent);
        // A drop-down list shows its selected item instead of free text; index 1 selects "Rad".
        combo->SetStyle(csDropDownList);
        combo->SetItems({QStringLiteral("Laufen"), QStringLiteral("Rad")});
        combo->SetItemIndex(1);
        combo->SetIsWinXP(themed);
        return combo;
    });
    saveSheet(QStringLiteral("esgcombo-list"), list);
    expectFourDifferentLooks(list);
}

TEST_F(EditorPaintTest, EditsWithAButtonInEveryLook)
{
    for (bool flat : {false, true}) {
        const auto images = looks([flat](QWidget* parent, bool themed) {
            auto* edit = new TEsgEditBtn(parent);
            edit->SetText(QStringLiteral("Zwischenzeit"));
            edit->SetButtonCaption(QStringLiteral("..."));
            // The inner button's flat setting is the variant under test, giving one sheet per
            // setting.
            edit->Button()->SetFlat(flat);
            edit->SetIsWinXP(themed);
            return edit;
        });
        saveSheet(flat ? QStringLiteral("esgeditbtn-flat") : QStringLiteral("esgeditbtn"), images);
        expectFourDifferentLooks(images);
    }
    const auto units = looks([](QWidget* parent, bool themed) {
        auto* edit = new TEsgUnitEditBtn(parent);
        edit->SetText(QStringLiteral("12,5"));
        // Two units with "kg" chosen; the text holds only the number, "12,5".
        edit->SetUnits({QStringLiteral("kg"), QStringLiteral("g")});
        edit->SetUnitID(QStringLiteral("kg"));
        edit->SetIsWinXP(themed);
        return edit;
    });
    saveSheet(QStringLiteral("esguniteditbtn"), units);
    expectFourDifferentLooks(units);
    const auto wide = looks([](QWidget* parent, bool themed) {
        auto* edit = new TEsgUniEditBtn(parent);
        // Non-Latin and euro characters check that the wide edit draws text outside a single-byte
        // code page.
        edit->SetText(QStringLiteral("Ωμέγα €"));
        edit->SetButtonCaption(QStringLiteral("..."));
        edit->SetIsWinXP(themed);
        return edit;
    });
    saveSheet(QStringLiteral("esgunieditbtn"), wide);
    expectFourDifferentLooks(wide);
}

TEST_F(EditorPaintTest, WideCombosInEveryLook)
{
    for (bool etched : {false, true}) {
        const auto images = looks([etched](QWidget* parent, bool themed) {
            auto* combo = new TESGUniComboBox(parent);
            // Wide combo items are added one by one through `Items()`; the shown text matches the
            // first of them.
            combo->Items().Add(QStringLiteral("Ωμέγα"));
            combo->Items().Add(QStringLiteral("Ärger €"));
            combo->SetText(QStringLiteral("Ωμέγα"));
            combo->SetEtched(etched);
            combo->SetIsWinXP(themed);
            return combo;
        });
        saveSheet(etched ? QStringLiteral("esgunicombo-etched") : QStringLiteral("esgunicombo"), images);
        expectFourDifferentLooks(images);
    }
}
