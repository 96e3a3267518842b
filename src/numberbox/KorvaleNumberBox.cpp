#include <KorvaleAddin/KorvaleNumberBox.h>

#include "NumberBoxAccessible.h"
#include "NumberText.h"
#include "common/Numbers.h"
#include "hosting/AmbientFont.h"
#include "hosting/ControlRegistry.h"
#include "hosting/SavedProperties.h"
#include "hosting/Twips.h"
#include "widgets/Accessible.h"
#include "widgets/TextBox.h"
#include "widgets/VScrollBar.h"

#include <KorvaleAddin/Error.h>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>
#include <utility>

namespace KorvaleAddin {

namespace {

const ControlRegistry::Registrar<KorvaleNumberBox> registrar("KorvaleAddin.KorvaleNumberBox");

// The surface and the parts on it, in twips: left, top, width, height.
constexpr int kSurfaceWidth = 705;
constexpr int kSurfaceHeight = 285;
constexpr int kTextRect[] = {0, 0, 735, 285};
constexpr int kScrollRect[] = {495, 30, 210, 225};

// The saved properties, each with the value that a bag without it stands for; reading and
// writing take both from here.
namespace Saved {
using SavedProperties::Property;
constexpr Property<quint32> kBackColor{"BackColor", 0};
constexpr Property<quint32> kForeColor{"ForeColor", 0};
constexpr Property<bool> kEnabled{"Enabled", false};
constexpr Property<qint16> kBackStyle{"BackStyle", 0};
constexpr Property<qint16> kBorderStyle{"BorderStyle", 0};
constexpr Property<qint16> kMin{"Min", 32767};
constexpr Property<qint16> kMax{"Max", 0};
Property<QString> Value()
{
    return {"Value", QStringLiteral("0")};
}
// The container's font, as the box takes it when placed for the first time.
Property<QFont> Font(const QWidget &box)
{
    return {"Font", AmbientFont(&box)};
}
} // namespace Saved

} // namespace

class KorvaleNumberBox::Private
{
public:
    explicit Private(KorvaleNumberBox &box);

    // Kept for the container; none of them shows on screen.
    struct Appearance
    {
        quint32 backColor = 0;
        quint32 foreColor = 0;
        bool enabled = false;
        QFont font;
        qint16 backStyle = 0;
        qint16 borderStyle = 0;
    };

    void txtText_Change();
    void txtText_LostFocus();
    void vsScroll_Change(int position);

    void MoveScrollTo(const QString &number);
    /// Hands an event that the box received for its text box on to it.
    void Forward(QEvent *event) const;

    /// Emits the change signal changed with after when it differs from before.
    template <typename T, typename Signal>
    void Notify(const T &before, const T &after, Signal changed)
    {
        if (before != after)
            Q_EMIT(q.*changed)(after);
    }

    /// number as a 16-bit value, or nothing, with a warning, when it does not fit: a form or
    /// Qt Designer writes properties with no way to take an error back.
    std::optional<qint16> SixteenBit(int number, const char *name) const;

    /// Takes next as the appearance, notifying each field that it changes.
    void TakeAppearance(const Appearance &next);
    /// Sets the range, crossed over into the scroll bar, notifying each end that it changes.
    void TakeRange(qint16 min, qint16 max);

    /// Sets one appearance field and marks the property changed for the container, which
    /// saves again after every write.
    template <typename T> void SetAppearance(T Appearance::*field, const T &value, const char *name)
    {
        Appearance next = appearance;
        next.*field = value;
        TakeAppearance(next);
        Q_EMIT q.propertyChanged(QLatin1String(name));
    }

    KorvaleNumberBox &q;
    Appearance appearance;
    TextBox *txtText;
    VScrollBar *vsScroll;
    // The number the box last showed, kept for a text whose number does not fit a double.
    QString shownNumber = QStringLiteral("0");
    // Set while one part brings the other into step, so that the other's change event
    // does not bounce back (the scroll bar would round a typed "2.5" to "2").
    bool inStep = false;
};

KorvaleNumberBox::Private::Private(KorvaleNumberBox &box)
    : q(box), appearance{.font = AmbientFont(&box)},
      txtText(new TextBox(QStringLiteral("0"), &box)), vsScroll(new VScrollBar(&box))
{
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtText->setGeometry(TwipsRect(box, kTextRect[0], kTextRect[1], kTextRect[2], kTextRect[3]));
    // The scroll bar lies over the text box's right end; keep the caret out from under it.
    txtText->setTextMargins(0, 0, TwipsToPixelsX(box, kTextRect[2] - kScrollRect[0]), 0);

    vsScroll->setObjectName(QStringLiteral("vsScroll"));
    vsScroll->setGeometry(
        TwipsRect(box, kScrollRect[0], kScrollRect[1], kScrollRect[2], kScrollRect[3]));
    vsScroll->SetMin(0);
    vsScroll->SetMax(100);
    vsScroll->SetValue(0);
    vsScroll->SetSmallChange(1);
    vsScroll->SetLargeChange(1);
    // The box holds the focus for its text box, as a spin box does for its own: a form's tab
    // order names the box, and the focus and the keys reach the text box through it.
    box.setFocusPolicy(txtText->focusPolicy());
    box.setAttribute(Qt::WA_InputMethodEnabled);
    txtText->setFocusProxy(&box);

    connect(txtText, &TextBox::textChanged, &box, [this] { txtText_Change(); });
    connect(txtText, &TextBox::focusLost, &box, [this] { txtText_LostFocus(); });
    connect(vsScroll, &VScrollBar::valueChanged, &box,
            [this](int position) { vsScroll_Change(position); });
    connect(&box, &KorvaleNumberBox::ValueChanged, &box, [&box](const QString &number) {
        QAccessibleValueChangeEvent event(&box, Numbers::LeadingValue(number));
        QAccessible::updateAccessibility(&event);
    });
}

void KorvaleNumberBox::Private::Forward(QEvent *event) const
{
    // Straight to the text box's handler: sent as an event, a key that it leaves would come
    // back to the box as its parent.
    static_cast<QObject *>(txtText)->event(event);
}

void KorvaleNumberBox::Private::txtText_Change()
{
    const QString text = txtText->text();
    const QString number = NumberText::Normalised(text).value_or(shownNumber);
    const QString before = std::exchange(shownNumber, number);
    if (number != text) {
        // The replacement belongs to this edit; it is not a change of its own. The caret
        // keeps its distance from the end, so typing on at the end stays at the end.
        const int fromEnd = int(text.size()) - txtText->cursorPosition();
        const QSignalBlocker blocker(txtText);
        txtText->setText(number);
        txtText->setCursorPosition(std::max(0, int(number.size()) - fromEnd));
    }
    if (!inStep)
        MoveScrollTo(number);
    Notify(before, number, &KorvaleNumberBox::ValueChanged);
}

void KorvaleNumberBox::Private::txtText_LostFocus()
{
    // Every edit has normalised the text already, so it reads back as the number shown.
    const double number = Numbers::LeadingValue(shownNumber);
    // The change event moves the scroll bar along when this changes the text.
    txtText->setText(Numbers::PlainDecimal(Numbers::KeptInRange(number, q.Min(), q.Max())));
    MoveScrollTo(shownNumber);
}

void KorvaleNumberBox::Private::vsScroll_Change(int position)
{
    if (inStep)
        return;
    {
        const QScopedValueRollback<bool> guard(inStep, true);
        txtText->setText(Numbers::PlainDecimal(position));
    }
    txtText->setFocus();
}

void KorvaleNumberBox::Private::MoveScrollTo(const QString &number)
{
    const QScopedValueRollback<bool> guard(inStep, true);
    try {
        vsScroll->SetValue(Numbers::ToInt16(Numbers::LeadingValue(number)));
    } catch (const Error &) {
        // Out of 16 bits or of the range: while the user types any number may stand in the
        // box, and the scroll bar stays where it was.
    }
}

std::optional<qint16> KorvaleNumberBox::Private::SixteenBit(int number, const char *name) const
{
    const std::optional<qint16> checked = Numbers::ToWhole<qint16>(number);
    if (!checked)
        qWarning("KorvaleNumberBox \"%s\": %s %d refused, outside -32768 to 32767",
                 qPrintable(q.objectName()), name, number);
    return checked;
}

void KorvaleNumberBox::Private::TakeAppearance(const Appearance &next)
{
    const Appearance before = std::exchange(appearance, next);
    Notify(before.backColor, next.backColor, &KorvaleNumberBox::BackColorChanged);
    Notify(before.foreColor, next.foreColor, &KorvaleNumberBox::ForeColorChanged);
    Notify(before.enabled, next.enabled, &KorvaleNumberBox::EnabledChanged);
    Notify(before.font, next.font, &KorvaleNumberBox::FontChanged);
    Notify(before.backStyle, next.backStyle, &KorvaleNumberBox::BackStyleChanged);
    Notify(before.borderStyle, next.borderStyle, &KorvaleNumberBox::BorderStyleChanged);
}

void KorvaleNumberBox::Private::TakeRange(qint16 min, qint16 max)
{
    const qint16 minBefore = q.Min();
    const qint16 maxBefore = q.Max();
    {
        // A range set by code moves the scroll bar into it, which is no arrow click of the
        // user's: the number shown stays, to be brought into range when the focus leaves.
        const QScopedValueRollback<bool> byCode(inStep, true);
        // Crossed over, so that the scroll bar's upper arrow counts up.
        vsScroll->SetMax(min);
        vsScroll->SetMin(max);
    }
    Notify(minBefore, min, &KorvaleNumberBox::MinChanged);
    Notify(maxBefore, max, &KorvaleNumberBox::MaxChanged);
}

KorvaleNumberBox::KorvaleNumberBox(QWidget *parent)
    : HostedControl(parent), d(std::make_unique<Private>(*this))
{
    PresentAccessibleAs<KorvaleNumberBox, AccessibleNumberBox>();
    resize(sizeHint());
}

KorvaleNumberBox::~KorvaleNumberBox() = default;

QSize KorvaleNumberBox::sizeHint() const
{
    return TwipsRect(*this, 0, 0, kSurfaceWidth, kSurfaceHeight).size();
}

quint32 KorvaleNumberBox::BackColor() const
{
    return d->appearance.backColor;
}

void KorvaleNumberBox::setBackColor(quint32 color)
{
    d->SetAppearance(&Private::Appearance::backColor, color, "BackColor");
}

quint32 KorvaleNumberBox::ForeColor() const
{
    return d->appearance.foreColor;
}

void KorvaleNumberBox::setForeColor(quint32 color)
{
    d->SetAppearance(&Private::Appearance::foreColor, color, "ForeColor");
}

bool KorvaleNumberBox::Enabled() const
{
    return d->appearance.enabled;
}

void KorvaleNumberBox::setEnabledFlag(bool enabled)
{
    d->SetAppearance(&Private::Appearance::enabled, enabled, "Enabled");
}

QFont KorvaleNumberBox::Font() const
{
    return d->appearance.font;
}

void KorvaleNumberBox::setFontObject(const QFont &font)
{
    d->SetAppearance(&Private::Appearance::font, font, "Font");
}

qint16 KorvaleNumberBox::BackStyle() const
{
    return d->appearance.backStyle;
}

void KorvaleNumberBox::setBackStyle(int style)
{
    if (const auto checked = d->SixteenBit(style, "BackStyle"))
        d->SetAppearance(&Private::Appearance::backStyle, *checked, "BackStyle");
}

qint16 KorvaleNumberBox::BorderStyle() const
{
    return d->appearance.borderStyle;
}

void KorvaleNumberBox::setBorderStyle(int style)
{
    if (const auto checked = d->SixteenBit(style, "BorderStyle"))
        d->SetAppearance(&Private::Appearance::borderStyle, *checked, "BorderStyle");
}

void KorvaleNumberBox::Refresh() {}

// The range lives in the scroll bar crossed over, so that its upper arrow counts up.
qint16 KorvaleNumberBox::Min() const
{
    return d->vsScroll->Max();
}

void KorvaleNumberBox::setMin(int min)
{
    if (const auto checked = d->SixteenBit(min, "Min")) {
        d->TakeRange(*checked, Max());
        Q_EMIT propertyChanged(QStringLiteral("Min"));
    }
}

qint16 KorvaleNumberBox::Max() const
{
    return d->vsScroll->Min();
}

void KorvaleNumberBox::setMax(int max)
{
    if (const auto checked = d->SixteenBit(max, "Max")) {
        d->TakeRange(Min(), *checked);
        Q_EMIT propertyChanged(QStringLiteral("Max"));
    }
}

QString KorvaleNumberBox::Value() const
{
    return d->txtText->text();
}

void KorvaleNumberBox::setValue(const QString &value)
{
    d->txtText->setText(value); // the change event normalises it and moves the scroll bar
    Q_EMIT propertyChanged(QStringLiteral("Value"));
}

QVariant KorvaleNumberBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return d->txtText->inputMethodQuery(query);
}

bool KorvaleNumberBox::event(QEvent *event)
{
    // Keys that the text box takes (Home, Ctrl+A ...) are not shortcuts while it has them.
    if (event->type() == QEvent::ShortcutOverride) {
        d->Forward(event);
        return true;
    }
    return HostedControl::event(event);
}

void KorvaleNumberBox::focusInEvent(QFocusEvent *event)
{
    d->Forward(event);
    HostedControl::focusInEvent(event);
}

void KorvaleNumberBox::focusOutEvent(QFocusEvent *event)
{
    d->Forward(event);
    HostedControl::focusOutEvent(event);
}

void KorvaleNumberBox::keyPressEvent(QKeyEvent *event)
{
    d->Forward(event);
}

void KorvaleNumberBox::keyReleaseEvent(QKeyEvent *event)
{
    d->Forward(event);
}

void KorvaleNumberBox::inputMethodEvent(QInputMethodEvent *event)
{
    d->Forward(event);
}

void KorvaleNumberBox::contextMenuEvent(QContextMenuEvent *event)
{
    d->Forward(event);
}

void KorvaleNumberBox::InitProperties()
{
    d->TakeAppearance(Private::Appearance{.font = AmbientFont(this)});
}

void KorvaleNumberBox::ReadProperties(const PropertyBag &bag)
{
    using namespace SavedProperties;
    // Everything is read and checked before anything is taken, so that a bag with a value
    // that does not fit leaves the box as it was.
    const Private::Appearance appearance{
        .backColor = ReadWholeNumber(bag, Saved::kBackColor),
        .foreColor = ReadWholeNumber(bag, Saved::kForeColor),
        .enabled = ReadFlag(bag, Saved::kEnabled),
        .font = ReadFont(bag, Saved::Font(*this)),
        .backStyle = ReadWholeNumber(bag, Saved::kBackStyle),
        .borderStyle = ReadWholeNumber(bag, Saved::kBorderStyle),
    };
    const qint16 min = ReadWholeNumber(bag, Saved::kMin);
    const qint16 max = ReadWholeNumber(bag, Saved::kMax);
    const QString value = ReadNumberText(bag, Saved::Value());

    d->TakeAppearance(appearance);
    d->TakeRange(min, max);
    d->txtText->setText(value);
}

void KorvaleNumberBox::WriteProperties(PropertyBag &bag) const
{
    using SavedProperties::Write;
    const Private::Appearance &appearance = d->appearance;
    Write(bag, Saved::kBackColor, appearance.backColor);
    Write(bag, Saved::kForeColor, appearance.foreColor);
    Write(bag, Saved::kEnabled, appearance.enabled);
    Write(bag, Saved::Font(*this), appearance.font);
    Write(bag, Saved::kBackStyle, appearance.backStyle);
    Write(bag, Saved::kBorderStyle, appearance.borderStyle);
    Write(bag, Saved::kMin, Min());
    Write(bag, Saved::kMax, Max());
    Write(bag, Saved::Value(), Value());
}

} // namespace KorvaleAddin
