/* Times whole processes side by side: starts each command in turn, RUNS
 * rounds, and prints the median wall time of each in microseconds, one line
 * a command. The commands take turns round by round, so a machine that slows
 * down meanwhile slows them all alike. Output of the commands goes to
 * /dev/null; a command that fails ends the timing with status 1.
 *
 * usage: run_timer RUNS COMMAND... -- COMMAND... [-- COMMAND...]
 * Built and run by bench/whole_process.sh. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxCommands = 16 };

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

/* One run of argv, its wall time in microseconds; -1 when it fails. */
static double run_once(char** argv, posix_spawn_file_actions_t* quiet) {
  pid_t pid;
  const double start = now_us();
  if (posix_spawn(&pid, argv[0], quiet, NULL, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double end = now_us();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return end - start;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: run_timer RUNS COMMAND... [-- COMMAND...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  char** commands[kMaxCommands];
  int count = 0;
  commands[count++] = &argv[2];
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--") != 0) continue;
    argv[i] = NULL;
    if (count == kMaxCommands || i + 1 == argc) {
      fprintf(stderr, "run_timer: at most %d commands, none empty\n", kMaxCommands);
      return 2;
    }
    commands[count++] = &argv[i + 1];
  }
  if (runs < 1) return 2;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  double* times = malloc(sizeof(double) * (size_t)runs * (size_t)count);
  if (times == NULL) return 1;
  for (int r = 0; r < runs; ++r) {
    for (int c = 0; c < count; ++c) {
      const double t = run_once(commands[c], &quiet);
      if (t < 0) {
        fprintf(stderr, "run_timer: %s failed\n", commands[c][0]);
        return 1;
      }
      times[(size_t)c * (size_t)runs + (size_t)r] = t;
    }
  }
  for (int c = 0; c < count; ++c) {
    double* mine = &times[(size_t)c * (size_t)runs];
    qsort(mine, (size_t)runs, sizeof(double), by_value);
    const double median = (runs % 2) ? mine[runs / 2] : (mine[runs / 2 - 1] + mine[runs / 2]) / 2;
    printf("%.1f\n", median);
  }
  free(times);
  return 0;
}
