#include "ui/ComboFind.h"

#include "ui/FindMatch.h"
#include "ui/PinyinInitials.h"

#include <QComboBox>
#include <QCompleter>
#include <QIdentityProxyModel>
#include <QLineEdit>

namespace ui {

namespace {

const char* const kFindProperty = "belvoComboFind";

QString codeOf(const QComboBox* combo, int row) { return combo->itemData(row, ComboCodeRole).toString(); }

// The combo's items with their search text worked out when asked, so items
// added or renamed later are found as well.
class SearchKeys : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != ComboSearchRole)
            return QIdentityProxyModel::data(index, role);
        const QString name = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
        const QString code = QIdentityProxyModel::data(index, ComboCodeRole).toString();
        // Lines apart, so that a match never runs from one part into the next.
        return code + QLatin1Char('\n') + name + QLatin1Char('\n') + PinyinInitials(name);
    }
};

// Puts the item's name, not its search text, into the box.
class ChoiceCompleter : public QCompleter {
public:
    using QCompleter::QCompleter;
    QString pathFromIndex(const QModelIndex& index) const override { return index.data(Qt::DisplayRole).toString(); }
};

void settle(QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
    const int current = combo->currentIndex();
    const QString text = edit->text();
    if (current >= 0 && combo->itemText(current) == text)
        return;
    int row = text.trimmed().isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly);
    if (row < 0 && !text.trimmed().isEmpty())
        row = FindComboMatch(combo, text);
    if (row < 0 || row == current) {
        edit->setText(current >= 0 ? combo->itemText(current) : QString());
        return;
    }
    combo->setCurrentIndex(row);
    // As a choice made with the mouse: windows mark themselves changed on it.
    emit combo->activated(row);
}

} // namespace

bool HasComboFind(const QComboBox* combo) { return combo && combo->property(kFindProperty).toBool(); }

int FindComboMatch(const QComboBox* combo, const QString& typed)
{
    int best = -1;
    int bestRank = kWorstMatch + 1;
    for (int row = 0; combo && row < combo->count() && bestRank > 0; ++row) {
        const QString name = combo->itemText(row);
        const int rank = MatchRank(typed, codeOf(combo, row), name, PinyinInitials(name));
        if (rank >= 0 && rank < bestRank) {
            best = row;
            bestRank = rank;
        }
    }
    return best;
}

void EnableComboFind(QComboBox* combo)
{
    if (!combo || HasComboFind(combo))
        return;
    combo->setProperty(kFindProperty, true);
    const int current = combo->currentIndex();
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto* keys = new SearchKeys(combo);
    keys->setSourceModel(combo->model());
    auto* completer = new ChoiceCompleter(keys, combo);
    completer->setCompletionRole(ComboSearchRole);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(12);
    combo->setCompleter(completer);
    // An editable box shows the text of its item; none chosen stays empty.
    combo->setCurrentIndex(current);
    if (current < 0)
        combo->lineEdit()->clear();
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo] { settle(combo); });
}

} // namespace ui
