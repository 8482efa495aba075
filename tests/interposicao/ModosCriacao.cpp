// Records the mode every file and folder is created with, as the kernel applies it
// (the requested mode less the umask), so a test can show that a secret was never
// readable by others, not even between its creation and a later chmod.
// Linked into a test program it sees that program's own calls (and Qt's); preloaded
// (LD_PRELOAD) it sees a script's. It records only while CORVEX_MODOS_LOG names a log
// file, and only paths under CORVEX_MODOS_PREFIXO. One line per creation:
//   <octal mode> <f|d> <path>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using FnOpen = int (*)(const char *, int, ...);
using FnOpenAt = int (*)(int, const char *, int, ...);
using FnMkdir = int (*)(const char *, mode_t);
using FnMkdirAt = int (*)(int, const char *, mode_t);

template<typename F>
F fReal(const char *nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

mode_t fUmask()
{
    // Read, not set: umask() would change it for every thread for a moment.
    static const FnOpen abrir = fReal<FnOpen>("open");
    const int fd = abrir("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 022;
    char texto[4096] = {};
    const ssize_t n = ::read(fd, texto, sizeof texto - 1);
    ::close(fd);
    const char *linha = n > 0 ? std::strstr(texto, "Umask:") : nullptr;
    return linha ? mode_t(std::strtoul(linha + 6, nullptr, 8)) : 022;
}

void fRegistrar(int dirfd, const char *caminho, mode_t modo, char tipo)
{
    const char *log = std::getenv("CORVEX_MODOS_LOG");
    const char *prefixo = std::getenv("CORVEX_MODOS_PREFIXO");
    if (!log || !*log || !caminho)
        return;
    char completo[4096];
    if (caminho[0] == '/' || dirfd != AT_FDCWD) {
        std::snprintf(completo, sizeof completo, "%s", caminho);
    } else {
        char atual[2048] = {};
        if (!::getcwd(atual, sizeof atual))
            atual[0] = 0;
        std::snprintf(completo, sizeof completo, "%s/%s", atual, caminho);
    }
    if (prefixo && std::strncmp(completo, prefixo, std::strlen(prefixo)) != 0)
        return;
    static const FnOpen abrir = fReal<FnOpen>("open");
    const int fd = abrir(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char linha[4200];
    const int n = std::snprintf(linha, sizeof linha, "%04o %c %s\n", unsigned(modo & ~fUmask() & 07777), tipo, completo);
    if (n > 0 && ::write(fd, linha, size_t(n)) < 0) {
    }
    ::close(fd);
}

bool fCria(int flags)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

mode_t fModo(int flags, va_list &args)
{
    return fCria(flags) ? mode_t(va_arg(args, int)) : 0;
}

int fAbrir(FnOpen real, const char *caminho, int flags, mode_t modo)
{
    // Recorded only when the call made the file: an existing one keeps its mode.
    struct stat antes {};
    const bool existia = fCria(flags) && ::stat(caminho, &antes) == 0;
    const int fd = real(caminho, flags, modo);
    if (fd >= 0 && fCria(flags) && !existia)
        fRegistrar(AT_FDCWD, caminho, modo, 'f');
    return fd;
}

int fAbrirEm(FnOpenAt real, int dirfd, const char *caminho, int flags, mode_t modo)
{
    struct stat antes {};
    const bool existia = fCria(flags) && ::fstatat(dirfd, caminho, &antes, 0) == 0;
    const int fd = real(dirfd, caminho, flags, modo);
    if (fd >= 0 && fCria(flags) && !existia)
        fRegistrar(dirfd, caminho, modo, 'f');
    return fd;
}

} // namespace

extern "C" {

// Named by the test header, so a program that links the library keeps it loaded.
int corvex_modos_criacao_presente()
{
    return 1;
}

int open(const char *caminho, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t modo = fModo(flags, args);
    va_end(args);
    static const FnOpen real = fReal<FnOpen>("open");
    return fAbrir(real, caminho, flags, modo);
}

int open64(const char *caminho, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t modo = fModo(flags, args);
    va_end(args);
    static const FnOpen real = fReal<FnOpen>("open64");
    return fAbrir(real, caminho, flags, modo);
}

int openat(int dirfd, const char *caminho, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t modo = fModo(flags, args);
    va_end(args);
    static const FnOpenAt real = fReal<FnOpenAt>("openat");
    return fAbrirEm(real, dirfd, caminho, flags, modo);
}

int openat64(int dirfd, const char *caminho, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t modo = fModo(flags, args);
    va_end(args);
    static const FnOpenAt real = fReal<FnOpenAt>("openat64");
    return fAbrirEm(real, dirfd, caminho, flags, modo);
}

int creat(const char *caminho, mode_t modo)
{
    static const FnOpen real = fReal<FnOpen>("open");
    return fAbrir(real, caminho, O_CREAT | O_WRONLY | O_TRUNC, modo);
}

int creat64(const char *caminho, mode_t modo)
{
    static const FnOpen real = fReal<FnOpen>("open64");
    return fAbrir(real, caminho, O_CREAT | O_WRONLY | O_TRUNC, modo);
}

int mkdir(const char *caminho, mode_t modo)
{
    static const FnMkdir real = fReal<FnMkdir>("mkdir");
    const int r = real(caminho, modo);
    if (r == 0)
        fRegistrar(AT_FDCWD, caminho, modo, 'd');
    return r;
}

int mkdirat(int dirfd, const char *caminho, mode_t modo)
{
    static const FnMkdirAt real = fReal<FnMkdirAt>("mkdirat");
    const int r = real(dirfd, caminho, modo);
    if (r == 0)
        fRegistrar(dirfd, caminho, modo, 'd');
    return r;
}

} // extern "C"
