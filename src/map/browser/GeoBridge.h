#pragma once

#include <QObject>
#include <QString>

namespace ortolan {

// The object the map page talks to. The page reports a click by setting
// ObjectMessage to "lon,lat" (decimal degrees, "." as separator).
class tGeoBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ObjectMessage READ ObjectMessage WRITE SetObjectMessage NOTIFY MessageReceived)

public:
    using QObject::QObject;

    QString ObjectMessage() const { return message_; }
    void SetObjectMessage(const QString& message);

signals:
    // Every message, even one equal to the last (a second click on the same place).
    void MessageReceived(const QString& message);

private:
    QString message_;
};

} // namespace ortolan
