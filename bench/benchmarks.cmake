set(BENCH_PROGRAMS
  scene_step_bench
  skeleton_bench
  store_flush_bench
)
