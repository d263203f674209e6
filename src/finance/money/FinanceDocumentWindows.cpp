/*
 * Gives the finance document windows one set of browse rules, repeating the same save question and
 * title in both slots.
 */
#include "finance/money/FinanceDocumentWindows.h"

#include "documents/DocumentTexts.h"

namespace finance {

documents::BrowseRules FinanceBrowseRules()
{
    return {documents::Texts::AskSave, documents::Texts::AskSaveTitle, documents::Texts::AskSave,
            documents::Texts::AskSaveTitle, true};
}

} // namespace finance
