#pragma once
// A number held in a value, looked at and written where it is. A pass over many thousand rows
// reads and writes its fields' numbers so, one look at the value's type each, without the calls
// that QVariant's metaType(), typeId(), isNull() and data() make every time.
#include <QVariant>

#include <type_traits>

// The number of type T the value holds; null when it holds none of that type (Null, another type).
template <typename T>
const T* HeldNumber(const QVariant& v)
{
    const QVariant::Private& d = v.data_ptr();
    return d.typeInterface() == QMetaType::fromType<T>().iface() && !d.is_null ? static_cast<const T*>(d.storage())
                                                                               : nullptr;
}

// Puts a number into a value: in place where the value holds a number of that type already (a
// buffer filled row after row keeps its values' types), else as a new value. A number is held
// inside the value itself, never shared with a copy.
template <typename T>
void PutNumber(QVariant& out, T n)
{
    static_assert(std::is_arithmetic_v<T> && QVariant::Private::CanUseInternalSpace<T>);
    QVariant::Private& d = out.data_ptr();
    if (d.typeInterface() == QMetaType::fromType<T>().iface() && !d.is_null && !d.is_shared)
        d.set(n);
    else
        out = QVariant(n);
}
