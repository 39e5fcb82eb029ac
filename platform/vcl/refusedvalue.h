#pragma once
// A value the user typed and its field refuses stays where it was typed.
//
// A control that writes its value when the user leaves it (the data-aware controls, the
// date-time picker, a grid's cell editor) derives from TWritesOnLeaving. One guard of the
// application writes it when the focus moves to another control of the same window, before any
// filter or exit handler of the control hears of it. A refused value ends the focus change
// there, as the runtime's exception ends it:
// - the focus comes back to the control at once, with what the user typed (no exit handler of
//   the control and no entry or exit handler of the control the focus was going to runs),
// - the error is shown once,
// - a mouse press that moved the focus is not delivered: the window system sends the focus-out
//   before the press, so a button clicked does not click and a cell clicked is not chosen.
// Tab, a click and a window's own focus change are alike. The focus leaving for another window
// or a popup, or a control hidden with its page or window, writes nothing: the value stays
// pending until the record's save takes it (and refuses it again) or Escape drops it.
// A control that opens editors of its own over itself (a grid) writes for them: the focus going
// from one of them to a place outside the control is the control's leaving, and the focus
// moving within the control is its own business.
class QWidget;

class TWritesOnLeaving {
public:
    TWritesOnLeaving();
    virtual ~TWritesOnLeaving();
    TWritesOnLeaving(const TWritesOnLeaving&) = delete;
    TWritesOnLeaving& operator=(const TWritesOnLeaving&) = delete;

protected:
    // Writes what the user changed; throws the field's error when it is refused.
    virtual void WriteOnLeaving() = 0;
    // The focus came back after a refusal: the control shows what was typed, selected.
    virtual void RefusalKept() {}
    // Whether the control writes for the widgets inside it that hold the focus (its editors).
    virtual bool WritesForItsParts() const { return false; }

private:
    friend class TLeavingGuard;
};

// True while a control takes the focus back after a refusal: the focus events this sends are
// neither an exit nor an entry.
bool TakingFocusBack();
