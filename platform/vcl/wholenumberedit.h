#pragma once
// An edit of a window's own (not bound to a dataset) that holds a whole number, refused in place
// as the data-aware fields refuse it: a text that is no whole number, or one past the range of a
// 32-bit field, stays typed with the focus when the user leaves the edit, and the message (the
// field's own) names the edit by the label whose buddy it is (refusedvalue.h, LabelOf). Escape
// takes a changed text back to the last one taken; an empty text is taken (no value).
#include <QLineEdit>

#include "platform/db/fields.h"
#include "platform/vcl/refusedvalue.h"

class TWholeNumberEdit : public QLineEdit, public TWritesOnLeaving {
    Q_OBJECT
public:
    explicit TWholeNumberEdit(QWidget* parent = nullptr);

    // Takes what is typed now, as leaving the edit does (a window's save runs it first); a refused
    // text is shown in the error box, the edit keeps it and gets the focus, and false is returned.
    bool Commit();

protected:
    void WriteOnLeaving() override;
    void RefusalKept() override { selectAll(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    TField value_;   // reads the text as a whole-number field does, with that field's messages
    QString taken_;  // the last text taken: set by the window or by leaving the edit
};
