// Power cuts during a stream of saves. Killing the program (as the crash-
// safety test does) leaves the system's write cache intact, so it cannot
// see a missing sync; here SQLite writes to a disk that keeps unsynced
// writes apart and loses, tears or keeps them when the power goes. After each
// cut the books are reopened from what reached the disk: they must pass
// SQLite's integrity check and the consistency check, every document whole
// or absent, and every save that was reported done must be there.

#include "PowerCutDisk.h"
#include "ShopStream.h"
#include "TestBooks.h"
#include "shell/maintenance/Consistency.h"

#include <QSet>
#include <QtTest>

namespace {

// Every document number of the four kinds the stream saves.
QSet<QString> documentNumbers(data::Database& db)
{
    QSet<QString> numbers;
    db.ForEachRow(QStringLiteral("select 单号 from 采购单 union all select 单号 from 销售单 "
                                 "union all select 单号 from 付款单 union all select 单号 from 收款单"),
                  {}, [&numbers](const data::StatementRow& row) { numbers.insert(row.Text(0)); });
    return numbers;
}

} // namespace

class PowerCutTest : public QObject {
    Q_OBJECT

private slots:
    void savesSurvivePowerCuts()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        stream::SetUpShop(books.db);
        const QString path = books.session->DatabasePath();
        books.db.CloseDatabase();

        constexpr int rounds = 300;
        QSet<QString> saved; // reported done, so on the disk
        powercut::CutStats stats;
        int savesDone = 0;
        int rolledBack = 0;
        for (int round = 0; round < rounds; ++round) {
            QRandomGenerator rng(quint32(7001 + round));
            {
                powercut::PowerCutDisk disk;
                QVERIFY(disk.Load(path));
                disk.CutAt(1 + int(rng.bounded(400)));
                data::Database db;
                QVERIFY2(db.OpenDatabase(path), qPrintable(db.LastError()));
                ScriptedMessages messages;
                shell::Session session(db, messages);
                session.CurrentOperator = QStringLiteral("管理员");
                session.WorkDate = QDate(2024, 5, 1).addDays(round / 10);
                const stream::Shop shop = stream::FindShop(db);
                for (int step = 0; step < 200 && !disk.IsCut(); ++step) {
                    const bool done = stream::SaveStep(session, shop, rng);
                    messages.Clear();
                    if (done && !disk.IsCut()) {
                        saved.unite(documentNumbers(db));
                        ++savesDone;
                    }
                }
                disk.CutNow();
                db.CloseDatabase();
                QVERIFY(disk.WriteSurvivors(rng, stats));
            }
            rolledBack += QFileInfo::exists(path + QStringLiteral("-journal")) ? 1 : 0;

            data::Database db;
            const QString where = QStringLiteral("round %1").arg(round);
            QVERIFY2(db.OpenDatabase(path), qPrintable(where + QLatin1Char(' ') + db.LastError()));
            QCOMPARE(db.ScalarText(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            const QStringList findings = shell::CheckConsistency(db);
            QVERIFY2(findings.isEmpty(), qPrintable(where + QLatin1Char('\n') + findings.join(QLatin1Char('\n'))));
            const QSet<QString> present = documentNumbers(db);
            const QSet<QString> lost = saved - present;
            QVERIFY2(lost.isEmpty(), qPrintable(where + QStringLiteral(": saved documents lost: ") +
                                                QStringList(lost.values()).join(QLatin1Char(' '))));
            db.CloseDatabase();
        }
        qInfo("%d saves done, %d cuts left a journal to roll back; writes lost %d, torn %d, kept %d; "
              "garbage tails %d; folder changes lost %d",
              savesDone, rolledBack, stats.droppedWrites, stats.tornWrites, stats.keptWrites, stats.garbageTails,
              stats.revivedNames);
        // The cuts fell inside saves, not only between them.
        QVERIFY(rolledBack > rounds / 10);
        QVERIFY(stats.tornWrites > 0 && stats.droppedWrites > 0);
    }
};

QTEST_GUILESS_MAIN(PowerCutTest)
#include "tst_powercut.moc"
