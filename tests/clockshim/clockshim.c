/*
 * Clock shim of the test harness: a library preloaded into the Wine
 * processes of a test run (LD_PRELOAD) that moves their wall clock to a
 * chosen day, so that a program under test meets that date exactly as it
 * would on a workstation whose clock says so. Only the wall clocks move;
 * the monotonic clocks, and with them Wine's timers and waits, run as ever.
 *
 *   YYYYMMDD          that day, from 12:00:00 UTC on (the same day in
 *                     every time zone of Europe)
 *   YYYYMMDDhhmmss    that moment, UTC
 *
 * taken when the library is loaded from the variable MIVORA_CLOCK, or else
 * from the file that MIVORA_CLOCK_FILE names (so that a test can choose the
 * day of each program it starts: Wine hands a new process the Unix
 * environment of its parent, not the Windows one). The clock then runs on
 * from there. Without a value, or with a value of another form, nothing
 * moves.
 *
 * It also sends the standard error of a process to the file named in the
 * first line of "<MIVORA_CLOCK_FILE>-stderr", when that file exists: Wine
 * writes its debug channels there, and a new Wine process inherits its
 * parent's Unix standard error whatever standard handles it was given.
 *
 * Built for 32-bit Linux without the C library (gcc -m32 -shared -fPIC
 * -nostdlib): it calls the kernel itself, so it needs neither 32-bit
 * development files nor anything of the process it is loaded into.
 */

typedef long long i64;

struct timespec64 { i64 tv_sec; i64 tv_nsec; };
struct timespec32 { long tv_sec; long tv_nsec; };
struct timeval32 { long tv_sec; long tv_usec; };
struct timeval64 { i64 tv_sec; i64 tv_usec; };

enum {
    SYS_read = 3,
    SYS_open = 5,
    SYS_close = 6,
    SYS_dup2 = 63,
    SYS_clock_gettime64 = 403,
};

enum {
    CLOCK_REALTIME = 0,
    CLOCK_REALTIME_COARSE = 5,
    CLOCK_REALTIME_ALARM = 8,
    CLOCK_TAI = 11,
};

static i64 s_shift;  /* seconds added to every wall clock */

static long syscall3(long number, long a, long b, long c)
{
    long result;
    __asm__ volatile("int $0x80" : "=a"(result) : "0"(number), "b"(a), "c"(b), "d"(c) : "memory");
    return result;
}

static int is_wall_clock(int clock)
{
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE || clock == CLOCK_REALTIME_ALARM ||
           clock == CLOCK_TAI;
}

/* Days from 1970-01-01 to a date of the proleptic Gregorian calendar. */
static i64 days_from_civil(int y, int m, int d)
{
    y -= m <= 2;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (i64)era * 146097 + doe - 719468;
}

static int digits(const char* p, int n, int* value)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return 0;
        v = v * 10 + (p[i] - '0');
    }
    *value = v;
    return 1;
}

/* The chosen moment in seconds since 1970 (UTC), or 0 for none. */
static i64 chosen_moment(const char* value)
{
    int length = 0;
    while (value[length] && value[length] != '\n' && value[length] != '\r' && value[length] != ' ') ++length;
    if (length != 8 && length != 14) return 0;
    int y, mo, d, h = 12, mi = 0, s = 0;
    if (!digits(value, 4, &y) || !digits(value + 4, 2, &mo) || !digits(value + 6, 2, &d)) return 0;
    if (length == 14 && (!digits(value + 8, 2, &h) || !digits(value + 10, 2, &mi) || !digits(value + 12, 2, &s)))
        return 0;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return 0;
    return days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

static const char* find_variable(char** envp, const char* name)
{
    for (; envp && *envp; ++envp) {
        const char* entry = *envp;
        const char* n = name;
        while (*n && *entry == *n) ++entry, ++n;
        if (!*n && *entry == '=') return entry + 1;
    }
    return 0;
}

/* The first line of the file, or an empty text. */
static const char* read_file(const char* path, char* buffer, int size)
{
    buffer[0] = 0;
    long fd = syscall3(SYS_open, (long)path, 0 /* O_RDONLY */, 0);
    if (fd < 0) return buffer;
    long n = syscall3(SYS_read, fd, (long)buffer, size - 1);
    buffer[n > 0 ? n : 0] = 0;
    syscall3(SYS_close, fd, 0, 0);
    return buffer;
}

/* Standard error to the file that the request beside the clock file names,
   appended to. */
__attribute__((constructor)) static void redirect_error(int argc, char** argv, char** envp)
{
    (void)argc;
    (void)argv;
    const char* clock_file = find_variable(envp, "MIVORA_CLOCK_FILE");
    if (!clock_file) return;
    static const char suffix[] = "-stderr";
    char request[4096];
    int n = 0;
    while (clock_file[n] && n < (int)sizeof request - (int)sizeof suffix) request[n] = clock_file[n], ++n;
    for (int i = 0; i < (int)sizeof suffix; ++i) request[n + i] = suffix[i];
    char target[4096];
    read_file(request, target, sizeof target);
    for (char* p = target; *p; ++p)
        if (*p == '\n' || *p == '\r') *p = 0;
    if (!target[0]) return;
    long fd = syscall3(SYS_open, (long)target, 01 | 0100 | 02000 /* O_WRONLY | O_CREAT | O_APPEND */, 0644);
    if (fd < 0) return;
    syscall3(SYS_dup2, fd, 2, 0);
    syscall3(SYS_close, fd, 0, 0);
}

/* The C library calls the initialisers of a shared object with the
   program's arguments and environment. */
__attribute__((constructor)) static void init_shift(int argc, char** argv, char** envp)
{
    (void)argc;
    (void)argv;
    char buffer[32];
    const char* value = find_variable(envp, "MIVORA_CLOCK");
    const char* file = find_variable(envp, "MIVORA_CLOCK_FILE");
    if (!value && file) value = read_file(file, buffer, sizeof buffer);
    if (!value) return;
    i64 moment = chosen_moment(value);
    if (!moment) return;
    struct timespec64 now;
    if (syscall3(SYS_clock_gettime64, CLOCK_REALTIME, (long)&now, 0) != 0) return;
    s_shift = moment - now.tv_sec;
}

__attribute__((visibility("default"))) int __clock_gettime64(int clock, struct timespec64* ts)
{
    long result = syscall3(SYS_clock_gettime64, clock, (long)ts, 0);
    if (result == 0 && is_wall_clock(clock)) ts->tv_sec += s_shift;
    return (int)result;  /* negative errno: callers only test for 0 */
}

__attribute__((visibility("default"))) int clock_gettime(int clock, struct timespec32* ts)
{
    struct timespec64 t;
    int result = __clock_gettime64(clock, &t);
    if (result == 0) {
        ts->tv_sec = (long)t.tv_sec;
        ts->tv_nsec = (long)t.tv_nsec;
    }
    return result;
}

__attribute__((visibility("default"))) int __gettimeofday64(struct timeval64* tv, void* tz)
{
    (void)tz;
    struct timespec64 t;
    int result = __clock_gettime64(CLOCK_REALTIME, &t);
    if (result == 0 && tv) {
        tv->tv_sec = t.tv_sec;
        tv->tv_usec = (long)t.tv_nsec / 1000;
    }
    return result;
}

__attribute__((visibility("default"))) int gettimeofday(struct timeval32* tv, void* tz)
{
    struct timeval64 t;
    int result = __gettimeofday64(&t, tz);
    if (result == 0 && tv) {
        tv->tv_sec = (long)t.tv_sec;
        tv->tv_usec = (long)t.tv_usec;
    }
    return result;
}

__attribute__((visibility("default"))) i64 __time64(i64* out)
{
    struct timespec64 t;
    i64 now = __clock_gettime64(CLOCK_REALTIME, &t) == 0 ? t.tv_sec : -1;
    if (out) *out = now;
    return now;
}

__attribute__((visibility("default"))) long time(long* out)
{
    long now = (long)__time64(0);
    if (out) *out = now;
    return now;
}
