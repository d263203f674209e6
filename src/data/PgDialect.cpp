/*
 * Translates SQL written for SQLite into text a PostgreSQL server accepts, and restores the letter
 * case of names the server folded. Statement makes one quote-aware pass that rewrites
 * json_each(?), hex blob literals and '?' placeholders. It then names unaliased FROM/JOIN
 * subqueries and, when the text starts with CREATE or ALTER, passes it through Script for type
 * renames. ProgramSpelling looks for a folded name first in the statement's own text, then in a
 * map of mixed-case words built once from the schema SQL. Script emits the yesno and day domains,
 * which exist only once SupportSql has run on the server.
 */
#include "data/PgDialect.h"

#include "data/SchemaSql.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace data::PgDialect {

namespace {

bool isSchemaText(const QString& sql)
{
    // Anchored at the start, so only text whose first word after leading whitespace is CREATE or
    // ALTER counts as schema text.
    static const QRegularExpression ddl(QStringLiteral(R"(^\s*(CREATE|ALTER)\s)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

bool nameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Where `name` stands as a whole name in `text` (letter case ignored).
QString spellingIn(const QString& name, const QString& text)
{
    // Tries every case-insensitive occurrence, moving one character past each miss, and takes the
    // first one not touching a letter, digit or '_' on either side. For example, "id" in "SELECT
    // 货品ID, ID FROM t" skips the ID after 品 and returns "ID".
    for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !nameChar(text[at - 1])) && (end >= text.size() || !nameChar(text[end])))
            return text.mid(at, name.size());
    }
    // Empty means no whole-word occurrence, and the caller falls back on the schema map.
    return {};
}

const QHash<QString, QString>& schemaSpellings()
{
    // Built once, on first use. Each word with any upper-case letter is keyed by its lower-case
    // form; if two spellings fold to the same key, the later insert replaces the earlier.
    static const QHash<QString, QString> spellings = [] {
        QHash<QString, QString> map;
        // Unicode properties make \w match non-ASCII letters too, so a name like 货品ID is captured
        // whole rather than split.
        static const QRegularExpression word(QStringLiteral(R"([\w]+)"), QRegularExpression::UseUnicodePropertiesOption);
        for (const char* text : {Schema::TablesSql, Schema::AttendanceTableSql, Schema::DeletionLogSql, Schema::CostingSql}) {
            const QString sql = QString::fromUtf8(text);
            for (auto it = word.globalMatch(sql); it.hasNext();) {
                const QString w = it.next().captured();
                if (w != w.toLower())
                    map.insert(w.toLower(), w);
            }
        }
        return map;
    }();
    return spellings;
}

} // namespace

QString ProgramSpelling(const QString& name, const QString& sql)
{
    // The server lowers only ASCII A–Z, so a name with no a–z letter in it cannot have been folded
    // and is returned as it stands.
    bool folded = false;
    for (const QChar c : name)
        folded = folded || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    if (!folded)
        return name;
    const QString inText = spellingIn(name, sql);
    if (!inText.isEmpty())
        return inText;
    // A name the schema never spells in mixed case comes back unchanged.
    return schemaSpellings().value(name, name);
}

namespace {

// Skips whitespace backwards from `at`, then gathers name characters. The result is upper-cased,
// and it is empty when a non-name character stands first.
QString wordBefore(const QString& text, qsizetype at)
{
    qsizetype end = at;
    while (end > 0 && text[end - 1].isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && nameChar(text[start - 1]))
        --start;
    return text.mid(start, end - start).toUpper();
}

// The forward mirror of wordBefore: skips whitespace from `at`, then returns the following run of
// name characters in upper case.
QString wordAfter(const QString& text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    qsizetype end = at;
    while (end < text.size() && nameChar(text[end]))
        ++end;
    return text.mid(at, end - at).toUpper();
}

// SQLite reads a subquery in FROM without a name; PostgreSQL 15 wants one.
QString nameSubqueries(const QString& sql)
{
    // Words that can follow a subquery's closing parenthesis only when no alias stands between
    // them.
    static const QStringList ends{QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("GROUP"),
                                  QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("INNER"),
                                  QStringLiteral("CROSS"), QStringLiteral("ON"), QStringLiteral("LIMIT"),
                                  QStringLiteral("UNION"), QStringLiteral("HAVING"), QStringLiteral("EXCEPT"),
                                  QStringLiteral("INTERSECT"), QStringLiteral("OFFSET"), QStringLiteral("WINDOW")};
    QString out;
    out.reserve(sql.size() + 16);
    std::vector<bool> open; // per '(': a subquery in FROM or JOIN
    QChar quote;
    int named = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        out += c;
        // Inside quotes, characters are copied until the same quote character returns. A doubled
        // '' closes and reopens, so escaped quotes keep the state right.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            // The parenthesis counts as a subquery only when FROM or JOIN precedes it and SELECT
            // follows it. Every '(' is pushed, so the matching ')' pops its own entry.
            const QString before = wordBefore(sql, i);
            open.push_back((before == QLatin1String("FROM") || before == QLatin1String("JOIN")) &&
                           wordAfter(sql, i + 1) == QLatin1String("SELECT"));
        } else if (c == QLatin1Char(')') && !open.empty()) {
            const bool subquery = open.back();
            open.pop_back();
            if (!subquery)
                continue;
            qsizetype next = i + 1;
            while (next < sql.size() && sql[next].isSpace())
                ++next;
            const QString word = wordAfter(sql, next);
            // An alias is added when the text ends, when no word follows (a ',' or ';', but not a
            // quoted alias), or when a clause keyword follows. For example, "FROM (SELECT a FROM
            // t) WHERE a>1" becomes "... ) AS _q1 WHERE a>1", while "FROM (SELECT ...) x" keeps
            // its x.
            if (next >= sql.size() || (word.isEmpty() && sql[next] != QLatin1Char('"')) || ends.contains(word))
                out += QStringLiteral(" AS _q%1").arg(++named);
        }
    }
    return out;
}

} // namespace

QString Statement(const QString& sql, int* count)
{
    QString text = sql;
    // A list of keys bound as one JSON value (data/KeyList).
    text.replace(QLatin1String("json_each(?)"),
                 QLatin1String("(SELECT e::bigint AS value FROM json_array_elements_text(?::json) e)"));
    // The json_each expansion runs before numbering, so its '?' gets its $n in order with the
    // others and counts toward `count`.
    QString out;
    out.reserve(text.size() + 16);
    int n = 0;
    QChar quote;
    bool blob = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            // On the quote that closes a blob literal, the cast is written in place of the bare
            // quote.
            if (c == quote) {
                quote = QChar();
                if (blob) {
                    out += QLatin1String("'::bytea");
                    blob = false;
                    continue;
                }
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            // x'41ff': SQLite's bytes, the server's bytea.
            if (c == QLatin1Char('\'') && i > 0 && (text[i - 1] == QLatin1Char('x') || text[i - 1] == QLatin1Char('X')) &&
                (i == 1 || !nameChar(text[i - 2]))) {
                out.chop(1);
                out += QLatin1String("'\\x");
                blob = true;
                continue;
            }
        } else if (c == QLatin1Char('?')) {
            // Placeholders outside quotes are numbered left to right: "a=? AND b=?" becomes "a=$1
            // AND b=$2". A '?' inside quotes is copied as is.
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    if (count)
        *count = n;
    // Subquery naming runs on the translated text. Script is applied only to schema text, so
    // ordinary statements keep words like DATE untouched.
    out = nameSubqueries(out);
    return isSchemaText(out) ? Script(out) : out;
}

QString Script(const QString& sql)
{
    using Re = QRegularExpression;
    // Each pattern is whole-word and case-insensitive. The negative lookahead on DOUBLE keeps an
    // existing DOUBLE PRECISION from gaining a second PRECISION.
    static const Re identity(QStringLiteral(R"(\bINTEGER\s+PRIMARY\s+KEY\s+AUTOINCREMENT\b)"), Re::CaseInsensitiveOption);
    static const Re dbl(QStringLiteral(R"(\bDOUBLE\b(?!\s+PRECISION))"), Re::CaseInsensitiveOption);
    static const Re single(QStringLiteral(R"(\bFLOAT\b)"), Re::CaseInsensitiveOption);
    static const Re yesno(QStringLiteral(R"(\bBOOLEAN\b)"), Re::CaseInsensitiveOption);
    static const Re day(QStringLiteral(R"(\bDATE\b)"), Re::CaseInsensitiveOption);
    QString out = sql;
    out.replace(identity, QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    out.replace(dbl, QStringLiteral("DOUBLE PRECISION"));
    out.replace(single, QStringLiteral("REAL"));
    out.replace(yesno, QStringLiteral("yesno"));
    out.replace(day, QStringLiteral("day"));
    return out;
}

// Domains and aggregates sit in DO blocks that swallow duplicate_object or duplicate_function, and
// functions use CREATE OR REPLACE, so repeated runs succeed. The one-argument group_concat reaches
// the two-argument helper, which joins with ','.
const char* const SupportSql = R"SQL(
DO $$ BEGIN CREATE DOMAIN yesno AS integer; EXCEPTION WHEN duplicate_object THEN NULL; END $$;
DO $$ BEGIN CREATE DOMAIN day AS text; EXCEPTION WHEN duplicate_object THEN NULL; END $$;
CREATE OR REPLACE FUNCTION round(double precision, integer) RETURNS double precision
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT round($1::numeric, $2)::double precision $$;
CREATE OR REPLACE FUNCTION round(double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT round($1::numeric)::double precision $$;
DO $$ BEGIN
  CREATE AGGREGATE total(double precision) (SFUNC = float8pl, STYPE = double precision, INITCOND = '0');
EXCEPTION WHEN duplicate_function THEN NULL; END $$;
CREATE OR REPLACE FUNCTION belvo_concat(text, text, text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
  $$ SELECT CASE WHEN $2 IS NULL THEN $1 WHEN $1 IS NULL THEN $2 ELSE $1 || $3 || $2 END $$;
CREATE OR REPLACE FUNCTION belvo_concat(text, text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT belvo_concat($1, $2, ',') $$;
DO $$ BEGIN
  CREATE AGGREGATE group_concat(text, text) (SFUNC = belvo_concat, STYPE = text);
  CREATE AGGREGATE group_concat(text) (SFUNC = belvo_concat, STYPE = text);
EXCEPTION WHEN duplicate_function THEN NULL; END $$;
CREATE OR REPLACE FUNCTION max(double precision, double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT greatest($1, $2) $$;
CREATE OR REPLACE FUNCTION min(double precision, double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT least($1, $2) $$;
CREATE OR REPLACE FUNCTION substr(bigint, integer) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT substr($1::text, $2) $$;
CREATE OR REPLACE FUNCTION substr(bigint, integer, integer) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT substr($1::text, $2, $3) $$;
)SQL";

// For each identity column in the current schema, sets its sequence to max(key)+1 with is_called
// false, so the next generated key is exactly that value. For example, a stored maximum of 41
// gives 42 next, and an empty table gives 1.
const char* const SyncKeysSql = R"SQL(
DO $$ DECLARE r record; BEGIN
  FOR r IN SELECT c.relname, a.attname FROM pg_attribute a
             JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace s ON s.oid = c.relnamespace
           WHERE a.attidentity <> '' AND s.nspname = current_schema() LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), coalesce((SELECT max(%I) FROM %I), 0) + 1, false)',
                   quote_ident(r.relname), r.attname, r.attname, r.relname);
  END LOOP;
END $$;
)SQL";

} // namespace data::PgDialect
