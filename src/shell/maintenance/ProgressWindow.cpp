#include "shell/maintenance/ProgressWindow.h"

#include "shell/maintenance/MaintenanceTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>

#include <limits>

namespace shell {

// A progress dialog that Esc and the close box stop only while stopping is
// allowed.
class StoppableProgressDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    bool cancelable = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && !cancelable)
            return;
        QProgressDialog::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!cancelable) {
            event->ignore();
            return;
        }
        QProgressDialog::closeEvent(event);
    }
};

namespace {
// Work that ends sooner shows no window at all.
constexpr int kMoment = 400;
// Painting more often than this would slow the work down.
constexpr int kRepaint = 50;
} // namespace

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title)
    : m_dialog(std::make_unique<StoppableProgressDialog>(parent))
{
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    // Shown by working() only while work runs: Qt's own timer would show it
    // during a question asked between two stages.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumWidth(360);
    m_dialog->setCancelButton(new QPushButton(MaintenanceTexts::Cancel));
    m_dialog->setRange(0, 0);
    m_dialog->setValue(0);
    m_dialog->hide();
    SetCancelable(false);
    m_sincePaint.start();
}

ProgressWindow::~ProgressWindow()
{
    m_dialog->cancelable = true;
    m_dialog->close();
}

void ProgressWindow::working()
{
    if (!m_sinceStart.isValid())
        m_sinceStart.start();
    if (m_sincePaint.elapsed() < kRepaint)
        return;
    m_sincePaint.restart();
    if (!m_dialog->isVisible() && m_sinceStart.elapsed() >= kMoment)
        m_dialog->show();
    QCoreApplication::processEvents();
}

void ProgressWindow::Stage(const QString& text)
{
    m_dialog->setLabelText(text);
    m_dialog->setRange(0, 0);
    m_dialog->setValue(0);
    working();
}

bool ProgressWindow::Report(qint64 done, qint64 total)
{
    // QProgressDialog counts in int: large files are shown in thousandths.
    const int value = total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 0;
    if (m_dialog->maximum() != (total > 0 ? 1000 : 0))
        m_dialog->setRange(0, total > 0 ? 1000 : 0);
    if (value != m_dialog->value())
        m_dialog->setValue(value);
    working();
    return !(m_dialog->cancelable && m_dialog->wasCanceled());
}

void ProgressWindow::SetCancelable(bool cancelable)
{
    m_dialog->cancelable = cancelable;
    if (auto* button = m_dialog->findChild<QPushButton*>())
        button->setEnabled(cancelable);
}

void ProgressWindow::Pause()
{
    m_dialog->hide();
    m_sinceStart.invalidate();
}

} // namespace shell
