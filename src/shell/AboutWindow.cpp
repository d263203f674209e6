/*
 * Builds the About dialog: a word-wrapped description, a line pointing to the guide installed with
 * the program, and an OK button. The three are stacked vertically, with the button held to the
 * right. Pressing OK is the only action, and it just closes the dialog.
 */
#include "shell/AboutWindow.h"

#include "shell/ProductInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(kAboutCaption);

    auto* description = new QLabel(
        QStringLiteral("Belvo进销存是专门为个体经营户打造的进销存管理软件，去除繁杂的财务相关的操作，"
                       "把经营成本和利润用简单明了的方法计算出来，而且也把家庭收支出纳入其中，"
                       "让经营不仅能轻松记录进销存记录，也能与家庭收支区分开来。\n"
                       "欢迎广大网友、个体经营者、软件爱好者测试使用，提出使用意见和使用心得。"),
        this);
    description->setObjectName(QStringLiteral("标签_说明"));
    description->setWordWrap(true);
    // No web address to send the user to: the guide comes with the program.
    auto* home = new QLabel(QStringLiteral("使用说明：帮助 → 使用说明（随程序安装）"), this);
    home->setObjectName(QStringLiteral("标签_主页"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    // Default button, so pressing Enter in the dialog presses OK.
    ok->setDefault(true);
    // OK only closes the window; there is no choice to record.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    // The stretch ahead of the button pushes OK to the right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(home);
    layout->addLayout(buttons);
    resize(420, 220);
}

} // namespace shell
