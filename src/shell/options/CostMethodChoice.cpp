/*
 * Stores a chosen costing method in the books, asking first when they already hold documents;
 * choosing the method they already follow returns true at once, with no question and no write.
 */
#include "shell/options/CostMethodChoice.h"

#include "data/Database.h"
#include "shell/Session.h"
#include "ui/Messages.h"

namespace shell {

namespace t = CostMethodChoiceTexts;

bool ChooseCostMethod(Session& session, data::CostMethod chosen)
{
    data::Database& db = session.Db();
    if (chosen == data::ReadCostMethod(db))
        return true;
    if (data::BooksHoldDocuments(db)) {
        const ui::Question question{t::AskChange.arg(data::CostMethodName(chosen)), t::QuestionTitle,
                                    ui::Buttons::YesNo, ui::Answer::No, ui::Icon::Warning};
        if (session.Messages().Choose(question) != ui::Answer::Yes)
            return false;
    }
    data::Transaction tx(db);
    // The three steps run in order and stop at the first failure, so a failed begin skips the
    // write; any failing step shows the same write-failed text.
    if (!tx.Begun() || !data::WriteCostMethod(db, chosen) || !tx.Commit()) {
        session.Messages().Show(data::CostMethodTexts::WriteFailed);
        return false;
    }
    return true;
}

} // namespace shell
