#include "shell/PasswordHash.h"

#include <QTest>

// Stored passwords are PBKDF2-HMAC-SHA256; hashes written by earlier
// versions of the program (and by any standard implementation) must keep
// verifying.
class TestPasswordHash : public QObject {
    Q_OBJECT

private slots:
    void verifiesStandardHashes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString secret = QStringLiteral("pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
                                              "588372775fb38b5711b6f36b465e293dc7b793e008550ee8a10bb26a8e7f85b8");
        const QString chinese = QStringLiteral("pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
                                               "aa63c8deb016549c3e161aaa179d526711601756ca545138aec7f19dd6d1eab7");
        QTest::newRow("right password") << secret << QStringLiteral("secret") << true;
        QTest::newRow("wrong password") << secret << QStringLiteral("Secret") << false;
        QTest::newRow("chinese password") << chinese << QStringLiteral("老板123") << true;
        QTest::newRow("tampered hash") << QString(secret).replace(QStringLiteral("5883"), QStringLiteral("5884"))
                                       << QStringLiteral("secret") << false;
    }
    void verifiesStandardHashes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(shell::PasswordHash::Verify(stored, typed), accepted);
    }

    void madeHashVerifiesOnlyItsPassword()
    {
        const QString stored = shell::PasswordHash::Make(QStringLiteral("收银台"));
        QVERIFY(shell::PasswordHash::IsHash(stored));
        QVERIFY(shell::PasswordHash::Verify(stored, QStringLiteral("收银台")));
        QVERIFY(!shell::PasswordHash::Verify(stored, QStringLiteral("收银")));
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_PasswordHash.moc"
