#pragma once
// Serial port names of the workstation. "COMn" names are logical: the settings file named by
// "ports/map_file" may map them to device paths ([portas] COM3=/dev/ttyUSB0); otherwise COMn is
// /dev/ttyS(n-1). A name that is a path is used as it is; any other name is a device under /dev.
//
// A port in use is held with an exclusive open and an advisory lock (flock) on the device, so
// that this program and any other that plays by the same rules see it as busy.
#include <QString>

namespace MapaPortas {
// The device path of a port name.
QString CaminhoDispositivo(const QString& nomePorta);
// Where a printer port named by the workstation's parameters writes: "COMn" and "LPTn" are the
// workstation's ports (mapped by "ports/map_file" like the serial ones; LPTn is otherwise
// /dev/lp(n-1)); any other name is a path, used as it is.
QString CaminhoImpressora(const QString& nomePorta);
// True when the device is a terminal that can be opened for reading and writing and that no one
// holds (not in exclusive mode, not locked).
bool DispositivoLivre(const QString& caminho);
// Takes the exclusive lock of an open device; false when someone else holds it.
bool TravaDispositivo(int descritor);
// True when the device behind the open descriptor has been hung up or has gone away.
bool DispositivoPerdido(int descritor);
}
