#pragma once
// A pointer for event filters and handlers that may hear of events while the object it points
// to is being destroyed.
//
// A widget's destruction runs the destructors of its classes from the most derived one down to
// QObject's, and on the way the toolkit still sends events to the widget, its children and
// their filters: the focus leaves (its window closes, a focused child is hidden), children are
// removed and hidden, layouts are asked again. A QPointer to it is cleared only at the very end,
// in QObject's destructor; until then it hands the object out as the class it was declared
// with, though the object no longer is one. A filter or handler must not touch an object as a
// class whose destruction has run: its members are gone, and the call itself is undefined.
//
// `LivePointer<T>` hands the object out as a T only while it still is one: nullptr once the
// destructor of T has run (and once the object is gone). It reads nothing but the object's
// dynamic type, which is defined at every step of the destruction.
//
//     LivePointer<QTabWidget> pages_;
//     if (QTabWidget* pages = pages_.get()) ... // not while it is being destroyed
#include <QObject>
#include <QPointer>

template <class T>
class LivePointer {
public:
    LivePointer(T* object = nullptr) : object_(object) {}
    LivePointer& operator=(T* object)
    {
        object_ = object;
        return *this;
    }

    T* get() const { return dynamic_cast<T*>(object_.data()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    QPointer<QObject> object_;
};
