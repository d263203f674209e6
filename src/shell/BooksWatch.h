#pragma once

#include "data/BooksCheck.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace shell {

inline const QString kCopyingBooks = QStringLiteral("正在做当天的备份…");
inline const QString kDamagedFoundLater = QStringLiteral(
    "%1\n帐本已损坏，为免把错误写进帐本，程序将退出。\n请重新启动本程序：启动时会先检查帐本，并提供用备份恢复。");

// What start-up leaves to be done while the shopkeeper logs in: the check of
// every page of the books and, when one is due, the day's first copy of
// them, on a connection of their own in a thread of their own. Until both
// are over, the books are not written: WaitForVerdict holds the first write
// back, and damaged books never become the daily copy.
class BooksWatch : public QObject {
    Q_OBJECT
public:
    // checkPages false: the pages were checked before (only the copy is left).
    BooksWatch(QString runDir, QDate workDate, bool checkPages, QObject* parent = nullptr);
    // Stops the check and waits for the thread.
    ~BooksWatch() override;

    void Start();
    bool Done() const { return m_done; }
    // The verdict once Done(): sound, or why not.
    const data::BooksVerdict& Verdict() const { return m_verdict; }

    // The name of the mark left beside the books when the check found them
    // damaged: the next start checks them before the login and offers a
    // backup in their place.
    static QString DamageMarkPath(const QString& runDir);

signals:
    // the stage of the check, kCopyingBooks, then empty when all is over.
    void StageChanged(const QString& text);
    void Finished(bool sound);

private:
    void run();
    void tell(const QString& stage);
    void finish(data::BooksVerdict verdict);

    QString m_runDir;
    QDate m_workDate;
    bool m_checkPages;
    std::atomic<bool> m_stop{false};
    bool m_done = false;
    data::BooksVerdict m_verdict;
    std::thread m_thread;
};

} // namespace shell
