set(BENCH_PROGRAMS
  store_flush_bench
  render_bench
  scene_step_bench
  skeleton_bench
  dressup_frame_bench
  bedtime_bench
)
