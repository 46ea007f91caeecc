#include "common/ValueLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace tarvelo {

namespace {

constexpr const char* kPurposeProperty = "tarveloValuePurpose";
constexpr const char* kValueAloneProperty = "tarveloValueAlone";

// Qt's own label interface reads the text as the name; this one adds the purpose.
class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(object());
        if (t == QAccessible::Name)
            return valueLabelName(label->property(kPurposeProperty).toString(), label->text(),
                                  label->property(kValueAloneProperty).toBool() ? ValueName::ValueAlone
                                                                                : ValueName::WithPurpose);
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* valueLabelFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->property(kPurposeProperty).isValid()) return nullptr;
    return new ValueLabelAccessible(label);
}

}  // namespace

QString valueLabelName(const QString& purpose, const QString& text, ValueName name) {
    const QString value = text.simplified();
    if (value.isEmpty()) return purpose;
    return name == ValueName::ValueAlone ? value : purpose + QStringLiteral(": ") + value;
}

void markValueLabel(QLabel* label, const QString& purpose, ValueName name) {
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    (void)installed;
    label->setProperty(kPurposeProperty, purpose);
    label->setProperty(kValueAloneProperty, name == ValueName::ValueAlone);
    label->setAccessibleDescription(purpose);
    // Setting its text may already have made Qt's interface for the label (while
    // a screen reader listens); that one goes, so the next question gets this one.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(label);
    if (existing && !dynamic_cast<ValueLabelAccessible*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

}  // namespace tarvelo
