#pragma once

#include <QByteArray>
#include <QString>

namespace data {

// The text of a file written by another program: UTF-8 (a byte-order mark
// dropped) when the bytes are valid UTF-8, otherwise GB18030, which Chinese
// editions of Windows and their spreadsheet programs write (GBK is a part of
// it). Every character of either survives; files are written back in UTF-8.
QString DecodeText(const QByteArray& bytes);

} // namespace data
