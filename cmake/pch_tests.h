// Headers every test program includes, compiled once per test program.
// QTest stays out: its main() is renamed per test file, which a precompiled
// header that mentions main would refuse.
#pragma once
#include "pch_widgets.h"
#include <QSignalSpy>
#include <QTemporaryDir>
