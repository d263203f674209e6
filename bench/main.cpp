/*
 * Parses the benchmark tool's command line and hands it to one of three entry points: generating a
 * shop's books from a profile, timing the file books, or timing against a server database. The
 * profile starts as Large when --large appears anywhere among the arguments and as Small
 * otherwise. The numeric options then overwrite its fields in the order they are given. Every
 * unknown option, option missing its value, bad number or missing --dir ends in the usage text and
 * exit code 2.
 */
#include "Benchmark.h"
#include "ServerBench.h"
#include "ShopGenerator.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage:\n"
                 "  belvo-bench generate --dir DIR [--large] [--goods N] [--customers N] [--suppliers N]\n"
                 "                       [--days N] [--docs-per-day N] [--seed N] [--until YYYY-MM-DD]\n"
                 "  belvo-bench run --dir DIR [--runs N] [--only GROUP[,GROUP...]]\n"
                 "      groups: saves, browse, lists, startup, backup, reports, movements\n"
                 "  belvo-bench run --dir DIR --server postgresql://USER@HOST:PORT/DATABASE [--runs N]\n"
                 "      copies the books into the empty server database, then the same saves and browsing\n"
                 "      on file and server, and 1, 2 and 4 counters saving at once on the server\n");
    // Returning 2 lets every caller end main with `return usage()`.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display by default, while a platform the caller already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    // Drops the program's own name so that only options remain.
    args.removeFirst();
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    QString dir;
    QString server;
    QStringList only;
    int runs = 15;
    // The counts given apply to either shop, whichever comes first on the line.
    bench::ShopProfile profile = args.contains(QLatin1String("--large")) ? bench::ShopProfile::Large()
                                                                        : bench::ShopProfile::Small();
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        bool valid = true;
        // Takes the next argument as a whole number above zero. For example "--runs 0", "--runs x"
        // or a trailing "--runs" leave valid false, and the loop then returns usage. The target
        // may already hold the bad value by then, but it is never used.
        auto number = [&](int& target) {
            valid = i + 1 < args.size();
            if (valid)
                target = args[++i].toInt(&valid);
            valid = valid && target > 0;
        };
        // An option that needs a value but comes last fails this condition and the ones below, so
        // it reaches the final else and usage.
        if (a == QLatin1String("--dir") && i + 1 < args.size())
            dir = args[++i];
        else if (a == QLatin1String("--server") && i + 1 < args.size())
            server = args[++i];
        else if (a == QLatin1String("--large"))
            continue;
        else if (a == QLatin1String("--goods"))
            number(profile.goods);
        else if (a == QLatin1String("--customers"))
            number(profile.customers);
        else if (a == QLatin1String("--suppliers"))
            number(profile.suppliers);
        else if (a == QLatin1String("--days"))
            number(profile.days);
        else if (a == QLatin1String("--docs-per-day"))
            number(profile.docsPerDay);
        else if (a == QLatin1String("--runs"))
            number(runs);
        else if (a == QLatin1String("--until") && i + 1 < args.size()) {
            // A date that is not in ISO form is invalid and leads to usage.
            profile.until = QDate::fromString(args[++i], Qt::ISODate);
            valid = profile.until.isValid();
        } else if (a == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (a == QLatin1String("--seed")) {
            int seed = 0;
            // The seed must be positive too, and it is stored as unsigned.
            number(seed);
            profile.seed = unsigned(seed);
        } else
            return usage();
        if (!valid)
            return usage();
    }
    // Both commands need --dir, and this is checked before the command's name.
    if (dir.isEmpty())
        return usage();
    if (command == QLatin1String("generate")) {
        QString error;
        if (!bench::GenerateShop(dir, profile, &error)) {
            std::fprintf(stderr, "generate failed: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    // With a server the run ignores --only.
    if (command == QLatin1String("run") && !server.isEmpty())
        return bench::RunServerBenchmark(dir, server, runs);
    if (command == QLatin1String("run"))
        return bench::RunBenchmark(dir, runs, only);
    // An unknown command is reported only after all its options have parsed.
    return usage();
}
