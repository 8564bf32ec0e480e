#include "app/instancelock.h"

#include "app/modDecrear.h"

std::unique_ptr<QLockFile> LockSingleInstance()
{
    MakePrivateFolder(BaseFolder());
    auto lock = std::make_unique<QLockFile>(BaseFolder() + QStringLiteral("vendrasel.lock"));
    // The program runs for hours: only a lock whose process has gone counts as stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}
