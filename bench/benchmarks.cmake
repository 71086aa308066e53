set(BENCH_PROGRAMS
  store_flush_bench
  render_bench
  scene_step_bench
  skeleton_bench
  cold_start_bench
  scene_bench
)
