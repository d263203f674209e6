#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <optional>
#include <vector>

namespace data {

// What a column holds, from its declared type; columns computed by an
// expression take the kind of each value.
enum class ColumnKind { Unknown, Integer, Double, Single, Currency, Text, Date, Bool, Blob };

// A column named by field name (letter case ignored) or by 0-based index.
class Column {
public:
    Column(int index) : m_index(index) {}
    Column(double index) : m_index(int(index)) {}
    Column(const QString& name) : m_name(name) {}
    Column(const char* name) : m_name(QString::fromUtf8(name)) {}
    bool IsIndex() const { return m_index >= 0; }
    int Index() const { return m_index; }
    const QString& Name() const { return m_name; }

private:
    int m_index = -1;
    QString m_name;
};

// A snapshot cursor over the rows a query or table returned when it was
// opened. When all columns come from one table and include its key, edits,
// AddNew and deletes write through to that table.
class RecordSet {
public:
    enum SourceKind { Sql = 1, Table = 2 };

    explicit RecordSet(Database& db);
    ~RecordSet() = default;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Kind 1: SQL text with '?' placeholders for params; kind 2: a table name.
    bool OpenRecordSet(const QString& source, int kind = Sql, const QVariantList& params = {});
    bool OpenSorted(const QString& table, const QString& orderList);
    void CloseRecordSet();
    bool IsOpen() const { return m_open; }

    bool AddNew();
    bool Update();
    bool DeleteRecords(int which = 1);

    bool SetText(const Column& c, const QString& value);
    bool SetInt(const Column& c, qint64 value);
    bool SetDouble(const Column& c, double value);
    bool SetFloat(const Column& c, float value);
    bool SetBool(const Column& c, bool value);
    bool SetDate(const Column& c, const QDate& value, int option = 1);

    // Typed reads: false and the variable unchanged when the column's kind
    // does not fit; NULL, BOF or EOF give 0 / empty / day 0.
    bool GetText(const Column& c, QString& value) const;
    bool GetInt(const Column& c, int& value) const;
    bool GetInt64(const Column& c, qint64& value) const;
    bool GetDouble(const Column& c, double& value) const;
    bool GetFloat(const Column& c, float& value) const;
    bool GetBool(const Column& c, bool& value) const;
    bool GetDate(const Column& c, QDate& value) const;
    // Value forms of the same reads (0 / empty on failure).
    QString GetText(const Column& c) const;
    int GetInt(const Column& c) const;
    double GetDouble(const Column& c) const;
    bool GetBool(const Column& c) const;
    QDate GetDate(const Column& c) const;
    // The raw stored value (after pending changes).
    QVariant Value(const Column& c) const;

    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    bool MoveTo(int position);
    // criterion: one comparison "column op value" with op one of = <> < > <= >=
    // and value a number, 'text' or #date#; direction 1 forward, -1 backward.
    bool Find(const QString& criterion, int direction = 1);
    // The same with a typed value and equality.
    bool FindValue(const Column& c, const QVariant& value, int direction = 1);

    QString FieldName(int index) const;
    int FieldIndex(const Column& c) const;
    ColumnKind KindOf(const Column& c) const;

    int RecordCount() const { return m_open ? int(m_rows.size()) : -1; }
    int FieldCount() const { return m_open ? int(m_names.size()) : 0; }
    bool IsBOF() const { return !m_open || m_rows.empty() || m_pos < 0; }
    bool IsEOF() const { return !m_open || m_rows.empty() || m_pos >= int(m_rows.size()); }
    int Position() const { return (IsBOF() || IsEOF()) ? -1 : m_pos; }
    bool IsUpdatable() const { return m_keyColumn >= 0; }
    bool HasPendingChanges() const { return m_isNew || !m_pending.empty(); }

    // The epoch of day numbers; GetDate gives it for NULL and at BOF/EOF.
    static QDate DayZero() { return QDate(1899, 12, 30); }

private:
    bool onRow() const { return !IsBOF() && !IsEOF(); }
    bool storePending();
    bool openOnServer(const QString& sql, const QVariantList& params);
    void markUpdatable(const QString& table);
    bool findWhere(const Column& c, const QVariant& value, const QString& op, int direction);
    // The value a typed read works on: nullopt when the column does not
    // exist, or at BOF/EOF (where `value` becomes `empty`).
    template <class T>
    std::optional<QVariant> cellFor(const Column& c, T& value, const T& empty, int& index) const;
    bool setValue(const Column& c, const QVariant& value, bool (*accepts)(ColumnKind));
    ColumnKind valueKind(int col, const QVariant& v) const;
    bool reloadRow(qint64 key, std::vector<QVariant>& row);

    Database& m_db;
    bool m_open = false;
    QString m_table;          // the one origin table when updatable
    int m_keyColumn = -1;     // index of the table's key among the columns
    QString m_keyName;
    std::vector<QString> m_names;
    std::vector<QString> m_originNames; // column names in m_table
    std::vector<ColumnKind> m_kinds;
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = -1;
    std::map<int, QVariant> m_pending;
    bool m_isNew = false;
};

// Declared SQL type → kind of column.
ColumnKind KindFromDeclaredType(const QString& declared);

} // namespace data
