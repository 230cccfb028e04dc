#pragma once

#include <QString>
#include <QStringList>

// The network ports (tcp://, rfc2217://, modbus-tcp://) this user reached a drive through,
// most recent first, kept for every program: the port lists offer them beside the serial
// ports, and `tarvo ports` lists them.
namespace tarvo::ui {

inline constexpr int kRememberedNetworkPorts = 8;

QStringList rememberedNetworkPorts();
// Puts `address` first (once); the oldest beyond kRememberedNetworkPorts are forgotten.
// Anything that is not a network address is ignored.
void rememberNetworkPort(const QString& address);

}  // namespace tarvo::ui
