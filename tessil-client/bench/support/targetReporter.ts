import type { Reporter, RunnerTask, RunnerTestFile } from "vitest/node";

/**
 * Prints each benchmark's median beside the target written in its name as
 * "(target < N ms)", so a run shows at a glance which figures hold.
 */
export default class TargetReporter implements Reporter {
  onFinished(files: RunnerTestFile[] = []): void {
    const lines: string[] = [];
    const visit = (task: RunnerTask) => {
      if (task.type === "suite") return task.tasks.forEach(visit);
      const result = task.result?.benchmark;
      if (!result) return;
      const target = /target < ([\d.]+) ms/.exec(task.name)?.[1];
      const verdict = target ? (result.median < Number(target) ? "ok" : "OVER TARGET") : "";
      lines.push(
        `${task.name}: median ${result.median.toFixed(3)} ms, p99 ${result.p99.toFixed(3)} ms ` +
          `(${result.sampleCount} samples) ${verdict}`,
      );
    };
    files.forEach((file) => file.tasks.forEach(visit));
    if (lines.length) console.log(`\nMeasured against targets:\n  ${lines.join("\n  ")}\n`);
  }
}
