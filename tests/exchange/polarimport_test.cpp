// The heart-rate import's first step as the user sees it: each way's text stands beside its radio
// button and picture, however wide the window is made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/main.h"
#include "exchange/polarimport.h"
#include "tests/core/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/testpictures.h"

namespace {

class PolarImportTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram({db.path()});
    }
    AthleteDatabase db;
};

}  // namespace

TEST_F(PolarImportTest, EachWaysTextStandsBesideItsRadioButtonAndPicture)
{
    QStringList problems;
    ScriptedAnswers::onShowModal<TpolarImp>([&](TpolarImp& f) {
        const struct {
            QRadioButton* radio;
            QLabel* picture;
            QLabel* text;
        } ways[] = {{f.RadioButton1, f.Image2, f.Label3},
                    {f.RadioButton2, f.Image3, f.Label4},
                    {f.RadioButton3, f.Image4, f.Label6},
                    {f.RadioButton4, f.Image5, f.Label8}};
        for (int width : {f.width(), 900}) {
            f.resize(width, f.height());
            QApplication::processEvents();
            SaveTestPicture(f.grab(), QStringLiteral("polarimport_%1").arg(width));
            for (const auto& w : ways) {
                // Where the radio button's circle ends on the window, and where the text begins:
                // between them only the picture, a spacing on either side.
                QStyleOptionButton opt;
                opt.initFrom(w.radio);
                const QRect circle = w.radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, w.radio);
                const int circleEnd = w.radio->mapTo(&f, circle.topRight()).x();
                const int textStart = w.text->mapTo(&f, w.text->contentsRect().topLeft()).x();
                const int gap = textStart - circleEnd;
                if (gap > w.picture->width() + 30)
                    problems << QStringLiteral("%1 px wide: '%2' begins %3 px right of its radio button")
                                    .arg(width)
                                    .arg(w.text->text())
                                    .arg(gap);
                if (std::abs(w.text->geometry().center().y() - w.radio->geometry().center().y()) > 4)
                    problems << QStringLiteral("'%1' is not on its radio button's line").arg(w.text->text());
            }
        }
        f.SetModalResult(mrCancel);
    });
    MainForm->Action26->Execute();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}
