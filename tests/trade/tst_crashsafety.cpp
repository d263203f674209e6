// Saves killed at random moments: the test re-executes itself as a child
// that runs a stream of saves on books the parent made, kills it with
// SIGKILL, reopens the books and checks that nothing half-saved remains.

#include "ShopStream.h"
#include "ScriptedMessages.h"
#include "TestBooks.h"
#include "shell/maintenance/Consistency.h"
#include "warehouse/RegisterWarehouse.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

#include <signal.h>

namespace {

const char* const kChildFlag = "--save-stream";

// The child: saves until it is killed (or the bound ends, which the parent
// reports as a failure to kill it in time).
int runSaveStream(const QString& path, quint32 seed)
{
    data::Database db;
    if (!db.OpenDatabase(path))
        return 2;
    ScriptedMessages messages;
    shell::Session session(db, messages);
    session.CurrentOperator = QStringLiteral("管理员");
    session.WorkDate = QDate(2024, 5, 1);
    const stream::Shop shop = stream::FindShop(db);
    QRandomGenerator rng(seed);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < 20000; ++i) {
        stream::SaveStep(session, shop, rng);
        messages.Clear();
    }
    return 3;
}

// Stock rebuilt from the stored lines: receipts, returns and assemblies in,
// deliveries, requisitions and processing requisitions out, transfers from
// one warehouse into the other (repair shipments move none), in base
// units, per goods and warehouse. A line without its header (or the
// reverse) shows here as well as in the consistency check.
QString stockFromLines(data::Database& db)
{
    return db.ScalarText(QStringLiteral(
        "select group_concat(x, ';') from (select m.货品ID || '@' || m.仓库ID || '=' || printf('%.6f', total(m.量)) as x "
        "from (select l.货品ID, h.仓库ID, l.数量 * p.比率 * h.方向 as 量 from 业务单货品表 l "
        "inner join (select 单号, 仓库ID, 1 as 方向 from 采购单 union all select 单号, 仓库ID, -1 from 销售单 "
        "union all select 单号, 仓库ID, 1 from 加工组装单) h "
        "on h.单号 = l.单号 inner join 价格信息表 p on p.货品ID = l.货品ID and p.单位名称 = l.单位名称 "
        "union all select l.货品ID, h.仓库ID, l.数量 * p.比率 * h.方向 from 出入库明细 l "
        "inner join (select 单号, 仓库ID, -1 as 方向 from 领料单 union all select 单号, 仓库ID, 1 from 退料单 "
        "union all select 单号, 仓库ID, -1 from 加工领料单 "
        "union all select 单号, 调出仓库ID, -1 from 调拨单 union all select 单号, 调入仓库ID, 1 from 调拨单) h "
        "on h.单号 = l.单号 inner join 价格信息表 p on p.货品ID = l.货品ID and p.单位名称 = l.单位) m "
        "inner join 货品资料 g on g.货品ID = m.货品ID and g.核算方法 = 0 "
        "group by m.货品ID, m.仓库ID having abs(total(m.量)) > 0.0000005 order by m.货品ID, m.仓库ID)"));
}

// A warehouse row left at zero (its documents moved elsewhere) holds nothing.
QString stockHeld(data::Database& db)
{
    return db.ScalarText(QStringLiteral(
        "select group_concat(x, ';') from (select w.货品ID || '@' || w.仓库ID || '=' || printf('%.6f', w.库存量) as x "
        "from 分仓库存 w inner join 货品资料 g on g.货品ID = w.货品ID and g.核算方法 = 0 "
        "where abs(w.库存量) > 0.0000005 order by w.货品ID, w.仓库ID)"));
}

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLeaveWholeDocuments()
    {
        warehouse::RegisterWarehouseChecks();
        TestBooks books;
        QVERIFY(books.IsValid());
        stream::SetUpShop(books.db);
        const QString path = books.session->DatabasePath();
        books.db.CloseDatabase();

        // Kill moments are drawn from a fixed seed; where a save stands at
        // that moment still depends on the machine's speed.
        QRandomGenerator rng(20240501);
        const int kills = 30;
        qint64 documents = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildFlag), path, QString::number(1000 + round)});
            QVERIFY(child.waitForStarted(10000));
            QVERIFY2(child.waitForReadyRead(10000) && child.readLine().startsWith("ready"),
                     qPrintable(QStringLiteral("round %1: the child did not open the books").arg(round)));
            QThread::msleep(5 + rng.bounded(150));
            QCOMPARE(child.state(), QProcess::Running);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            data::Database& db = books.db;
            QVERIFY(db.OpenDatabase(path));
            const QString where = QStringLiteral("round %1").arg(round);
            QCOMPARE(db.ScalarText(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            const QStringList findings = shell::CheckConsistency(db);
            QVERIFY2(findings.isEmpty(), qPrintable(where + QLatin1Char('\n') + findings.join(QLatin1Char('\n'))));
            QVERIFY2(stockFromLines(db) == stockHeld(db), qPrintable(where));
            const qint64 now = db.ScalarInt(QStringLiteral(
                "select (select count(*) from 采购单) + (select count(*) from 销售单) + (select count(*) from 付款单) "
                "+ (select count(*) from 收款单) + (select count(*) from 收入表) + (select count(*) from 支出表) "
                "+ (select count(*) from 银行存取款) + (select count(*) from 领料单) + (select count(*) from 退料单) "
                "+ (select count(*) from 调拨单) + (select count(*) from 加工领料单) + (select count(*) from 加工组装单) "
                "+ (select count(*) from 返修发货单) + (select count(*) from 返修回货单) "
                "+ (select count(*) from 客户取货单)"));
            QVERIFY(now >= documents);
            documents = now;
            db.CloseDatabase();
        }
        // The kills landed in a running stream, not before its first save.
        QVERIFY2(documents > kills, qPrintable(QString::number(documents)));
    }
};

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], kChildFlag) == 0) {
        QCoreApplication app(argc, argv);
        return runSaveStream(QString::fromLocal8Bit(argv[2]), quint32(QByteArray(argv[3]).toUInt()));
    }
    QCoreApplication app(argc, argv);
    CrashSafetyTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
