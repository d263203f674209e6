#pragma once

#include <QString>

#include <vector>

namespace data {
class Database;
}

namespace bench {

struct ListFigure {
    QString what;
    double ms;
    QString reference;
    QString target;
};

// The goods list and the goods picker kept between openings: reading every
// goods against the old list's query, the first opening (first screen, then
// all), opening again with nothing changed and after a few goods changed,
// and finding by name through the whole picker.
std::vector<ListFigure> MeasureKeptGoodsLists(data::Database& db, int runs);

} // namespace bench
