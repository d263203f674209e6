#pragma once

// Driving windows as a user would, by the object names of their controls.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace drive {

// The control of that object name; the test stops when there is none.
template <class T>
T* Control(QWidget* window, const char* name)
{
    T* c = window->findChild<T*>(QString::fromUtf8(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// A choice as the user makes it: the item, then the user's signal.
inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The item whose key (item data) is `key`.
inline void ChooseKey(QComboBox* combo, int key)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == key) {
            Choose(combo, i);
            return;
        }
    qFatal("no item with key %d", key);
}

inline void Click(QWidget* window, const char* name)
{
    QTest::mouseClick(Control<QPushButton>(window, name), Qt::LeftButton);
}

// Types text key by key, Chinese included (keyClicks aborts on it).
inline void Type(QWidget* box, const QString& text)
{
    box->setFocus();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Replaces a box's text as the user does: selects it all, then types.
inline void Retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    Type(box, text);
}

} // namespace drive
