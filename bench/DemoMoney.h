#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace bench::demo {

struct DemoBooks;

// The money of the shop outside its trade, through the finance rules: rent,
// utilities, the yearly insurance and the assistants' wages from the
// business, the family's own spending and income apart from it, cash taken
// to the bank and fetched back, and the money counted every week. A bill
// waits until an account can pay it, so no account ever goes below zero.
class DemoMoney {
public:
    explicit DemoMoney(DemoBooks& books) : b(books) {}

    // The categories of the business and the household, through the
    // category rules.
    bool Categories();
    // The bills and income of a day, before its trade.
    bool Day(const QDate& day, int dayIndex);
    // After the day's trade: surplus cash to the bank, and on the last day
    // of a week the counted money.
    bool Close(const QDate& day, int dayIndex);
    // What the bills waiting for money come to: kept back from suppliers.
    double Earmarked() const;

private:
    struct Bill {
        QString category;
        double amount;
        QString remark;
        int account;  // the account it is paid from (or paid into, for income)
    };
    bool book(const QDate& day, bool income, const Bill& bill);
    // Pays a bill from its account, with money fetched from the other one
    // when its own runs short; false when neither can spare it yet.
    bool pay(const QDate& day, const Bill& bill, bool* failed);
    bool reconcile(const QDate& day);

    DemoBooks& b;
    std::map<QString, int> m_categories;
    std::vector<Bill> m_due;
    int m_counts = 0;
};

} // namespace bench::demo
