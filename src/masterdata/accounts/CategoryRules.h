#pragma once

#include <QString>

#include <optional>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata::accounts {

namespace CategoryTexts {
inline const QString EnterName = QStringLiteral("请输入收支项目名称！");
inline const QString ChooseParent = QStringLiteral("请选择从属于项目！");
inline const QString WriteFailed = QStringLiteral("收支项目更新失败！");
inline const QString NameTaken = QStringLiteral("该收支项目名称已经存在！");
inline const QString ParentInOwnBranch = QStringLiteral("不能从属于自己或自己的下级项目！");
inline const QString ParentOtherType = QStringLiteral("只能从属于同一类别的项目！");
inline const QString RootFixed = QStringLiteral("根项目不能修改或删除！");
inline const QString DeleteHasSubs = QStringLiteral("该项目有下级项目，不能被删除！");
inline const QString DeleteUsed = QStringLiteral("该项目已经使用过，不能被删除！");
} // namespace CategoryTexts

// Types of 收支类别.收支类别 and classes of 成本类别.
enum CategoryType { BusinessIncome = 1, BusinessExpense = 2, HouseholdIncome = 3, HouseholdExpense = 4 };

struct Category {
    int id = 0; // 0 for a new category
    QString name;
    int parentId = 0;
    int type = BusinessExpense;
    int costClass = 0;
    QString remark;
};

std::optional<Category> LoadCategory(data::Database& db, int id);

// The cost class a new category starts with: its parent's for a business
// category, so business income and expenses reach the profit statement as
// their parent's do; "不计成本" for a household one, which the statement
// never counts.
int ProposedCostClass(data::Database& db, int type, int parentId);

// Whether candidate is id itself or lies below it.
bool IsSelfOrDescendant(data::Database& db, int candidate, int id);

// Stores a category by its key (new when id is 0, its key read back).
// The four roots come with the books and are never changed; a category's
// parent has its type and never lies in the category's own branch.
bool SaveCategory(data::Database& db, ui::Messages& messages, Category& category);

// Refuses roots, categories with sub-categories and categories used by
// income or expense lines.
bool DeleteCategory(data::Database& db, ui::Messages& messages, int id);

} // namespace masterdata::accounts
