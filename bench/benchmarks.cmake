set(BENCH_PROGRAMS
  store_flush_bench
  scene_step_bench
)
