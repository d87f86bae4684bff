/*
 * Stores each message the page writes and signals it unchanged, repeats included.
 */
#include "GeoBridge.h"

namespace ortolan {

void tGeoBridge::SetObjectMessage(const QString& message) {
    message_ = message;
    emit MessageReceived(message);
}

} // namespace ortolan
