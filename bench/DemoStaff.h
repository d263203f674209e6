#pragma once

#include <QDate>

namespace bench::demo {

struct DemoBooks;

// The people and lists around the trade: the back-room warehouse, two shop
// assistants who sell and are paid by the pay sheet's items, the carriers
// repairs travel with, and the shopkeeper's to-do list. Each through the
// rules its window calls; false after the refusal was reported.
bool SetUpStaffAndLists(DemoBooks& b, const QDate& opened);

// Now and then an assistant is away (事假, 病假) and a task is ticked off.
bool StaffDay(DemoBooks& b, const QDate& day, int dayIndex);

} // namespace bench::demo
