#pragma once

#include <QString>

namespace documents {
class SaveContext;
}

// 加工领料单.未加工量: what of a processing requisition's goods no assembly
// has consumed yet. Every write goes through the save and must find the
// requisition's row ("更新未加工量失败！").
namespace posting {

namespace Texts {
inline const QString WriteUnprocessed = QStringLiteral("更新未加工量失败！");
}

// An assembly consumes `processed` of a requisition that had `before` left,
// as read inside the same save: the write finds the row only while it still
// holds `before`. Consuming all that is left leaves exactly 0.
bool PostUnprocessed(documents::SaveContext& save, const QString& requisition, double before, double processed);

// The exact reverse: while no later assembly has consumed the requisition,
// it gets back exactly the `before` it had; otherwise `processed` is added.
bool ReverseUnprocessed(documents::SaveContext& save, const QString& requisition, double before, double processed);

} // namespace posting
