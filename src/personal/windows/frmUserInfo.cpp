#include "personal/windows/frmUserInfo.h"

#include "app/inifile.h"
#include "app/uiservices.h"
#include "personal/userinforecord.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Male = QStringLiteral("男");
const QString Female = QStringLiteral("女");
const QString InitialAge = QStringLiteral("現在　　歳");

QLineEdit *textBox(const QString &key, int width = 0)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(UserInfoRecord::TextBoxPrefix) + key);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

QLabel *label(const QString &text)
{
    return new QLabel(text);
}

// Boxes side by side with a separator text between them ("-", "＠").
QWidget *joined(const QList<QWidget *> &parts, const QString &separator)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0 && !separator.isEmpty())
            layout->addWidget(label(separator));
        layout->addWidget(parts.at(i));
    }
    layout->addStretch();
    return row;
}

QWidget *threeParts(const QString &key)
{
    return joined({textBox(key + QLatin1Char('1'), 60), textBox(key + QLatin1Char('2'), 60),
                   textBox(key + QLatin1Char('3'), 60)},
                  QStringLiteral("-"));
}

QComboBox *list(const QString &name, const QStringList &items)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}
}

frmUserInfo::frmUserInfo(const QString &userInfoPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_path(userInfoPath)
{
    setObjectName(QStringLiteral("frmUserInfo"));
    setWindowTitle(QStringLiteral("ユーザー情報登録"));

    auto *banks = new QHBoxLayout;
    for (int number = 1; number <= UserInfoRecord::RecordCount; ++number)
        banks->addWidget(buildBankFrame(number));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildSelectors());
    auto *frames = new QHBoxLayout;
    frames->addWidget(buildBasicFrame());
    frames->addWidget(buildAddressFrame());
    layout->addLayout(frames);
    layout->addLayout(banks);
    layout->addWidget(buildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    fillLists();
    m_selectors->button(0)->setChecked(true);
    LoadUserRecord();
}

QWidget *frmUserInfo::buildSelectors()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_selectors = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("ユーザー情報１"), QStringLiteral("ユーザー情報２"),
                               QStringLiteral("ユーザー情報３")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *selector = new QPushButton(captions.at(i));
        selector->setObjectName(QStringLiteral("optUserInfo(%1)").arg(i));
        selector->setCheckable(true);
        m_selectors->addButton(selector, i);
        layout->addWidget(selector);
    }
    // A click on a selector shows its record at once; unsaved edits are dropped.
    connect(m_selectors, &QButtonGroup::idClicked, this, [this] { LoadUserRecord(); });
    layout->addWidget(label(QStringLiteral("３名分まで登録できます。")));
    layout->addStretch();
    return row;
}

QWidget *frmUserInfo::buildBasicFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("基本情報"));
    frame->setObjectName(QStringLiteral("fraUserBasic"));
    auto *grid = new QGridLayout(frame);
    int row = 0;
    grid->addWidget(label(QStringLiteral("性")), row, 1);
    grid->addWidget(label(QStringLiteral("名")), row, 2);
    ++row;
    grid->addWidget(label(QStringLiteral("名前（漢字）")), row, 0);
    grid->addWidget(textBox(QStringLiteral("NameFK")), row, 1);
    grid->addWidget(textBox(QStringLiteral("NameSK")), row++, 2);
    grid->addWidget(label(QStringLiteral("名前（カタカナ）")), row, 0);
    grid->addWidget(textBox(QStringLiteral("NameFF")), row, 1);
    grid->addWidget(textBox(QStringLiteral("NameSF")), row++, 2);
    grid->addWidget(label(QStringLiteral("ニックネーム")), row, 0);
    grid->addWidget(textBox(QStringLiteral("HName")), row++, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("PCメアド")), row, 0);
    grid->addWidget(joined({textBox(QStringLiteral("PcMailA")), textBox(QStringLiteral("PcMailD"))},
                           QStringLiteral("＠")), row++, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("携帯メアド")), row, 0);
    grid->addWidget(joined({textBox(QStringLiteral("HPMailA")), textBox(QStringLiteral("HPMailD"))},
                           QStringLiteral("＠")), row++, 1, 1, 2);

    m_male = new QRadioButton(QStringLiteral("男性"));
    m_male->setObjectName(QStringLiteral("optSex(0)"));
    m_female = new QRadioButton(QStringLiteral("女性"));
    m_female->setObjectName(QStringLiteral("optSex(1)"));
    m_sex = new QButtonGroup(this);
    m_sex->addButton(m_male, 0);
    m_sex->addButton(m_female, 1);
    grid->addWidget(label(QStringLiteral("性別")), row, 0);
    grid->addWidget(joined({m_male, m_female}, QString()), row++, 1, 1, 2);

    m_year = list(QStringLiteral("cboiBYear"), {});
    m_month = list(QStringLiteral("cboiBMonth"), {});
    m_day = list(QStringLiteral("cboiBDay"), {});
    m_age = label(InitialAge);
    m_age->setObjectName(QStringLiteral("lblAge"));
    grid->addWidget(label(QStringLiteral("生年月日")), row, 0);
    grid->addWidget(joined({m_year, m_month, m_day, m_age}, QString()), row++, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("勤務先名")), row, 0);
    grid->addWidget(textBox(QStringLiteral("Kinmusaki")), row++, 1, 1, 2);
    return frame;
}

QWidget *frmUserInfo::buildAddressFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("住所情報"));
    frame->setObjectName(QStringLiteral("fraUserAddress"));
    auto *grid = new QGridLayout(frame);
    int row = 0;
    grid->addWidget(label(QStringLiteral("郵便番号")), row, 0);
    grid->addWidget(joined({textBox(QStringLiteral("Zip3"), 50), textBox(QStringLiteral("Zip4"), 60)},
                           QStringLiteral("-")), row++, 1);
    m_area = list(QStringLiteral("cboiArea"), {});
    grid->addWidget(label(QStringLiteral("都道府県")), row, 0);
    grid->addWidget(joined({m_area}, QString()), row++, 1);
    grid->addWidget(label(QStringLiteral("市区町村郡")), row, 0);
    grid->addWidget(textBox(QStringLiteral("Address1")), row++, 1);
    grid->addWidget(label(QStringLiteral("町名・番地")), row, 0);
    grid->addWidget(textBox(QStringLiteral("Address2")), row++, 1);
    grid->addWidget(label(QStringLiteral("マンション名")), row, 0);
    grid->addWidget(textBox(QStringLiteral("Address3")), row++, 1);
    grid->addWidget(label(QStringLiteral("電話番号")), row, 0);
    grid->addWidget(threeParts(QStringLiteral("Tel")), row++, 1);
    grid->addWidget(label(QStringLiteral("Fax番号")), row, 0);
    grid->addWidget(threeParts(QStringLiteral("Fax")), row++, 1);
    grid->addWidget(label(QStringLiteral("携帯電話番号")), row, 0);
    grid->addWidget(threeParts(QStringLiteral("HP")), row++, 1);
    return frame;
}

QWidget *frmUserInfo::buildBankFrame(int number)
{
    auto *frame = new QGroupBox(QStringLiteral("振込先口座　") + QChar(0xFF10 + number));
    frame->setObjectName(QStringLiteral("fraBank(%1)").arg(number - 1));
    auto *grid = new QGridLayout(frame);
    const QString bank = QStringLiteral("Bank") + QString::number(number);
    const QList<std::pair<QString, QString>> rows{{QStringLiteral("金融機関名"), QStringLiteral("Name")},
                                                 {QStringLiteral("支店名"), QStringLiteral("Shiten")},
                                                 {QStringLiteral("口座番号"), QStringLiteral("Kouza")},
                                                 {QStringLiteral("振込名義"), QStringLiteral("Meigi")}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(label(rows.at(row).first), row, 0);
        grid->addWidget(textBox(bank + rows.at(row).second), row, 1);
    }
    return frame;
}

QWidget *frmUserInfo::buildButtons()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *regist = new QPushButton(QStringLiteral("登録"));
    regist->setObjectName(QStringLiteral("cmdRegist"));
    auto *close = new QPushButton(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addStretch();
    layout->addWidget(regist);
    layout->addWidget(close);
    connect(regist, &QPushButton::clicked, this, &frmUserInfo::storeRecord);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void frmUserInfo::fillLists()
{
    m_year->addItems(UserInfoRecord::yearItems(QDate::currentDate().year()));
    m_month->addItems(UserInfoRecord::monthItems());
    m_day->addItems(UserInfoRecord::dayItems());
    m_area->addItems(UserInfoRecord::prefectures());
    selectDefaultDate();
    m_area->setCurrentIndex(0);
    for (QComboBox *box : {m_year, m_month, m_day})
        connect(box, &QComboBox::currentIndexChanged, this, &frmUserInfo::showAge);
}

void frmUserInfo::selectDefaultDate()
{
    m_year->setCurrentIndex(UserInfoRecord::defaultYearIndex(m_year->count()));
    m_month->setCurrentIndex(0);
    m_day->setCurrentIndex(0);
}

QString frmUserInfo::section() const
{
    return UserInfoRecord::sectionName(qMax(0, m_selectors->checkedId()));
}

QList<QLineEdit *> frmUserInfo::textBoxes() const
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        if (box->objectName().startsWith(QLatin1String(UserInfoRecord::TextBoxPrefix)))
            boxes.append(box);
    }
    return boxes;
}

void frmUserInfo::LoadUserRecord()
{
    const QString name = section();
    const qsizetype prefix = qstrlen(UserInfoRecord::TextBoxPrefix);
    for (QLineEdit *box : textBoxes())
        box->setText(ReadIniValue(name, box->objectName().mid(prefix), UserInfoRecord::TextReadSize, m_path));

    const int area = m_area->findText(ReadIniValue(name, QStringLiteral("Area"), UserInfoRecord::AreaReadSize, m_path),
                                      Qt::MatchExactly);
    if (area >= 0)
        m_area->setCurrentIndex(area);
    loadDate(ReadIniValue(name, QStringLiteral("BYear"), UserInfoRecord::YearReadSize, m_path),
             ReadIniValue(name, QStringLiteral("BMonth"), UserInfoRecord::ShortReadSize, m_path),
             ReadIniValue(name, QStringLiteral("BDay"), UserInfoRecord::ShortReadSize, m_path));
    loadSex(ReadIniValue(name, QStringLiteral("Sex"), UserInfoRecord::ShortReadSize, m_path));
    showAge();
}

void frmUserInfo::loadDate(const QString &year, const QString &month, const QString &day)
{
    QStringList years;
    for (int i = 0; i < m_year->count(); ++i)
        years.append(m_year->itemText(i));
    const int yearIndex = UserInfoRecord::yearIndexFor(years, year);
    if (yearIndex >= 0)
        m_year->setCurrentIndex(yearIndex);

    const auto positions = UserInfoRecord::monthDayPositions(month, day);
    if (!positions) {
        selectDefaultDate();
        return;
    }
    m_month->setCurrentIndex(positions->first);
    m_day->setCurrentIndex(positions->second);
}

void frmUserInfo::loadSex(const QString &sex)
{
    // Neither option stays selected for any other value, which an exclusive group forbids.
    m_sex->setExclusive(false);
    m_male->setChecked(sex == Male);
    m_female->setChecked(sex == Female);
    m_sex->setExclusive(true);
}

void frmUserInfo::showAge()
{
    m_age->setText(UserInfoRecord::ageText(m_year->currentText(), m_month->currentIndex(), m_day->currentIndex()));
}

void frmUserInfo::storeRecord()
{
    const qsizetype prefix = qstrlen(UserInfoRecord::TextBoxPrefix);
    QList<std::pair<QString, QString>> values;
    for (QLineEdit *box : textBoxes())
        values.append({box->objectName().mid(prefix), box->text().trimmed()});
    values.append({QStringLiteral("BYear"), m_year->currentText().left(4)});
    values.append({QStringLiteral("BMonth"), QString::number(m_month->currentIndex() + 1)});
    values.append({QStringLiteral("BDay"), QString::number(m_day->currentIndex() + 1)});
    values.append({QStringLiteral("Area"), m_area->currentText()});
    values.append({QStringLiteral("Sex"), m_male->isChecked() ? Male : Female});
    WriteIniValues(section(), values, m_path);
    ui().beep();
    accept();
}
