#pragma once

#include <QVariant>

namespace data {

// How a program value is stored, whichever engine takes it: yes/no as
// -1/0, whole numbers as 64-bit integers, floating values as doubles, dates
// as ISO text, bytes as bytes, anything else as its text.
enum class BoundKind { Null, YesNo, Whole, Floating, Date, Bytes, Text };

inline BoundKind BoundKindOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return BoundKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool: return BoundKind::YesNo;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong: return BoundKind::Whole;
    case QMetaType::Double:
    case QMetaType::Float: return BoundKind::Floating;
    case QMetaType::QDate: return BoundKind::Date;
    case QMetaType::QByteArray: return BoundKind::Bytes;
    default: return BoundKind::Text;
    }
}

} // namespace data
